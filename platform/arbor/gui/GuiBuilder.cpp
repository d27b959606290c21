/*
 * Turns a gui.xml element into a tree of GuiElements. Build finds the factory by XML name, lets it
 * read the id and rectangle, applies the remaining attributes and then goes down into the
 * children, with depth 0 for the dialog. An element that fails is dropped with all it holds, while
 * its siblings are still built. Ownership goes up through unique_ptr to the parent container or
 * the caller; m_pkFirstFocus merely points into the tree.
 */
#include "platform/arbor/gui/GuiBuilder.h"

#include "base/log/Log.h"
#include "platform/arbor/gui/GuiButton.h"
#include "platform/arbor/gui/GuiCheckBox.h"
#include "platform/arbor/gui/GuiContainer.h"
#include "platform/arbor/gui/GuiDialog.h"
#include "platform/arbor/gui/GuiImage.h"
#include "platform/arbor/gui/GuiInput.h"
#include "platform/arbor/gui/GuiModel.h"
#include "platform/arbor/gui/GuiRadio.h"
#include "platform/arbor/gui/GuiSlider.h"
#include "platform/arbor/gui/GuiText.h"
#include "platform/arbor/xml/AttributeChecker.h"

#include <cstring>

namespace Wm3 {

namespace {

// The id and rectangle every engine element has: x and y optional (0),
// width and height required, none negative.
struct Frame
{
    String Id;
    float X = 0.0f, Y = 0.0f, Width = 0.0f, Height = 0.0f;

    // One checker reads all five attributes before CheckForErrors is asked, so a single bad one
    // does not stop the rest from being checked.
    bool Read(const TiXmlElement* pkXml, bool bIdRequired)
    {
        AttributeChecker kChecker(pkXml);
        kChecker.GetString("id", Id, bIdRequired);
        kChecker.GetFloat("x", X, false);
        kChecker.GetFloat("y", Y, false);
        kChecker.GetFloat("width", Width, true, AttributeChecker::NON_NEGATIVE);
        kChecker.GetFloat("height", Height, true, AttributeChecker::NON_NEGATIVE);
        return !kChecker.CheckForErrors();
    }
};

// Makes a factory for any T whose constructor takes id, x, y, width and height. The id may be
// missing here, unlike for dialogs. The caller owns the new element; null means the frame was bad.
template <class T>
GuiSystem::ElementFactory MakeElementFactory()
{
    return [](const TiXmlElement* pkXml, GuiSystem*) -> GuiElement* {
        Frame kFrame;
        if (!kFrame.Read(pkXml, false))
            return nullptr;
        return new T(kFrame.Id, kFrame.X, kFrame.Y, kFrame.Width, kFrame.Height);
    };
}

// The x and y of the frame are checked but not used: the dialog starts at 0, 0 and ApplyAttributes
// places it by halign, valign and offset. The panel setting made here is a default that a "panel"
// attribute overrides later.
GuiElement* MakeDialog(const TiXmlElement* pkXml, GuiSystem* pkSystem, bool bHUD)
{
    Frame kFrame;
    if (!kFrame.Read(pkXml, true))
        return nullptr;
    GuiDialog* pkDialog = new GuiDialog(pkSystem, kFrame.Id, 0.0f, 0.0f, kFrame.Width, kFrame.Height);
    pkDialog->SetPanel(!bHUD);
    return pkDialog;
}

// True only when the attribute is there and valid, so callers set nothing otherwise. A missing
// attribute is not an error. A bad value sets rbBad and leaves rbValue alone; rbBad is never
// cleared, so one flag can gather the errors of several calls.
bool ReadBool(const TiXmlElement* pkXml, const char* acName, bool& rbValue, bool& rbBad)
{
    const char* acText = pkXml->Attribute(acName);
    if (!acText)
        return false;
    if (std::strcmp(acText, "true") == 0 || std::strcmp(acText, "1") == 0)
        rbValue = true;
    else if (std::strcmp(acText, "false") == 0 || std::strcmp(acText, "0") == 0)
        rbValue = false;
    else
    {
        LogWarning("gui.xml: <%s> (line %d) has %s=\"%s\", which is neither true nor false", pkXml->Value(),
                   pkXml->Row(), acName, acText);
        rbBad = true;
        return false;
    }
    return true;
}

}  // namespace

GuiBuilder::GuiBuilder(GuiSystem* pkSystem) : m_pkSystem(pkSystem), m_pkFirstFocus(nullptr)
{
    RegisterEngineFactories();
}

// Runs in the constructor, so a later Register call with one of these names replaces the engine's
// factory.
void GuiBuilder::RegisterEngineFactories()
{
    Register("dialog", [](const TiXmlElement* pkXml, GuiSystem* pkSystem) { return MakeDialog(pkXml, pkSystem, false); });
    Register("hud", [](const TiXmlElement* pkXml, GuiSystem* pkSystem) { return MakeDialog(pkXml, pkSystem, true); });
    Register("container", MakeElementFactory<GuiContainer>());
    Register("text", MakeElementFactory<GuiText>());
    Register("button", MakeElementFactory<GuiButton>());
    Register("input", MakeElementFactory<GuiInput>());
    Register("slider", MakeElementFactory<GuiSlider>());
    Register("checkbox", MakeElementFactory<GuiCheckBox>());
    Register("image", MakeElementFactory<GuiImage>());
    Register("model", MakeElementFactory<GuiModel>());
    // Radio needs its own factory because its constructor also takes the group; without the
    // attribute the group is the empty string.
    Register("radio", [](const TiXmlElement* pkXml, GuiSystem*) -> GuiElement* {
        Frame kFrame;
        if (!kFrame.Read(pkXml, false))
            return nullptr;
        const char* acGroup = pkXml->Attribute("group");
        return new GuiRadio(kFrame.Id, kFrame.X, kFrame.Y, kFrame.Width, kFrame.Height, acGroup ? acGroup : "");
    });
}

void GuiBuilder::Register(const char* acName, GuiSystem::ElementFactory kFactory)
{
    // A null name or an empty function is ignored, so Build can call each factory it finds without
    // a test.
    if (acName && kFactory)
        m_kFactories[acName] = std::move(kFactory);
}

bool GuiBuilder::IsRegistered(const char* acName) const
{
    return acName && m_kFactories.count(acName) > 0;
}

std::unique_ptr<GuiDialog> GuiBuilder::BuildDialog(const TiXmlElement* pkXml)
{
    // Cleared before anything is built, so that a failed build leaves no pointer to an element of
    // an earlier dialog.
    m_pkFirstFocus = nullptr;
    const char* acId = pkXml->Attribute("id");
    std::unique_ptr<GuiElement> pkBuilt = Build(pkXml, nullptr, acId ? acId : "?", 0);
    if (!pkBuilt)
        return nullptr;
    if (!pkBuilt->IsDerived(GuiDialog::TYPE))
    {
        LogError("gui.xml: <%s> (line %d) is not a dialog", pkXml->Value(), pkXml->Row());
        return nullptr;
    }
    return std::unique_ptr<GuiDialog>(static_cast<GuiDialog*>(pkBuilt.release()));
}

std::unique_ptr<GuiElement> GuiBuilder::BuildElement(const TiXmlElement* pkXml, GuiDialog* pkTexts)
{
    // Starting at depth 1 makes Build refuse a dialog here and leaves one level less below this
    // element than below a dialog.
    return Build(pkXml, pkTexts, pkTexts ? static_cast<const char*>(pkTexts->GetID()) : "?", 1);
}

std::unique_ptr<GuiElement> GuiBuilder::Build(const TiXmlElement* pkXml, GuiDialog* pkTexts, const char* acDialog,
                                              int iDepth)
{
    // The dialog is level 0, so elements on levels 1 to 16 are built and level 17 is left out.
    // Testing before the factory runs also bounds the recursion through BuildChildren.
    if (iDepth > MAX_DEPTH)
    {
        LogError("gui.xml: <%s> (line %d) in dialog %s is nested deeper than %d levels and is left out",
                 pkXml->Value(), pkXml->Row(), acDialog, MAX_DEPTH);
        return nullptr;
    }
    const auto it = m_kFactories.find(pkXml->Value());
    if (it == m_kFactories.end())
    {
        LogError("gui.xml: unknown element <%s> (line %d) in dialog %s is left out", pkXml->Value(), pkXml->Row(),
                 acDialog);
        return nullptr;
    }
    // Owned from here on, so each early return below also deletes the element.
    std::unique_ptr<GuiElement> pkElement(it->second(pkXml, m_pkSystem));
    if (!pkElement)
    {
        LogError("gui.xml: <%s> (line %d) in dialog %s could not be built and is left out", pkXml->Value(),
                 pkXml->Row(), acDialog);
        return nullptr;
    }
    const bool bDialog = pkElement->IsDerived(GuiDialog::TYPE);
    // One comparison catches both mistakes: a dialog below the top and something else at the top.
    if (bDialog != (iDepth == 0))
    {
        LogError("gui.xml: <%s> (line %d) in dialog %s is %s", pkXml->Value(), pkXml->Row(), acDialog,
                 bDialog ? "a dialog inside a dialog and is left out" : "not a dialog");
        return nullptr;
    }
    // A dialog supplies the texts for itself and all it holds; other elements pass on the dialog
    // they were given, which may be null.
    GuiDialog* pkOwnTexts = bDialog ? static_cast<GuiDialog*>(pkElement.get()) : pkTexts;
    // Attributes come before children, so a refused element costs no work on its children, and a
    // parent asks for the first focus before they do.
    if (!ApplyAttributes(pkXml, pkElement.get(), pkOwnTexts, acDialog))
        return nullptr;
    BuildChildren(pkXml, pkElement.get(), pkOwnTexts, acDialog, iDepth);
    return pkElement;
}

void GuiBuilder::BuildChildren(const TiXmlElement* pkXml, GuiElement* pkParent, GuiDialog* pkTexts,
                               const char* acDialog, int iDepth)
{
    const TiXmlElement* pkChild = pkXml->FirstChildElement();
    if (!pkChild)
        return;
    // Children in the wrong place cost only themselves: the parent is kept, and the warning comes
    // once, not for each child. The test also has to precede the cast below.
    if (!pkParent->IsDerived(GuiContainer::TYPE))
    {
        LogWarning("gui.xml: <%s> (line %d) in dialog %s holds no elements; what it holds is left out",
                   pkXml->Value(), pkXml->Row(), acDialog);
        return;
    }
    GuiContainer* pkContainer = static_cast<GuiContainer*>(pkParent);
    // A child that could not be built arrives as null and is handed on like the others, so
    // AddChild has to accept null.
    for (; pkChild; pkChild = pkChild->NextSiblingElement())
        pkContainer->AddChild(Build(pkChild, pkTexts, acDialog, iDepth + 1));
}

// Goes through the blocks by IsDerived, so one element can pass several: a check box takes the
// text, button and check box attributes. Errors are gathered in bBad and judged at the end, so
// that one run logs as many bad attributes as it can. Values set before that do not matter on
// failure, because Build then deletes the element.
bool GuiBuilder::ApplyAttributes(const TiXmlElement* pkXml, GuiElement* pkElement, GuiDialog* pkTexts,
                                 const char* acDialog)
{
    bool bBad = false;
    bool bValue = false;
    if (ReadBool(pkXml, "visible", bValue, bBad))
        pkElement->SetVisible(bValue);
    if (ReadBool(pkXml, "ghosted", bValue, bBad))
        pkElement->SetGhosted(bValue);
    // Has to come before the text block below, which looks up the text by this key.
    if (const char* acKey = pkXml->Attribute("text"))
        pkElement->SetTextKey(acKey);

    if (pkElement->IsDerived(GuiDialog::TYPE))
    {
        GuiDialog* pkDialog = static_cast<GuiDialog*>(pkElement);
        if (ReadBool(pkXml, "modal", bValue, bBad))
            pkDialog->SetModal(bValue);
        if (ReadBool(pkXml, "panel", bValue, bBad))
            pkDialog->SetPanel(bValue);
        AttributeChecker kChecker(pkXml);
        float fDuration = 0.0f;
        if (kChecker.GetFloat("duration", fDuration, false, AttributeChecker::NON_NEGATIVE))
            pkDialog->SetScrollTime(fDuration);
        // Presets for a missing halign or valign; SetPosition is called for every dialog, even one
        // that gives neither.
        int aiPlace[2] = {1, 1};
        kChecker.GetInt("halign", aiPlace[0], false, AttributeChecker::NON_NEGATIVE);
        kChecker.GetInt("valign", aiPlace[1], false, AttributeChecker::NON_NEGATIVE);
        float fOffset = 0.0f;
        kChecker.GetFloat("offset", fOffset, false);
        // CheckForErrors stands on the left so that it runs even when bBad is already true; the
        // other way round || would skip it.
        bBad = kChecker.CheckForErrors() || bBad;
        pkDialog->SetPosition(aiPlace[0], aiPlace[1], fOffset);
    }
    if (pkElement->IsDerived(GuiText::TYPE))
    {
        GuiText* pkText = static_cast<GuiText*>(pkElement);
        if (const char* acAlign = pkXml->Attribute("align"))
        {
            if (std::strcmp(acAlign, "left") == 0)
                pkText->SetAlign(GuiText::ALIGN_LEFT);
            else if (std::strcmp(acAlign, "center") == 0)
                pkText->SetAlign(GuiText::ALIGN_CENTER);
            else if (std::strcmp(acAlign, "right") == 0)
                pkText->SetAlign(GuiText::ALIGN_RIGHT);
            else
            {
                LogWarning("gui.xml: <%s> (line %d) has align=\"%s\" (left, center or right)", pkXml->Value(),
                           pkXml->Row(), acAlign);
                bBad = true;
            }
        }
        if (ReadBool(pkXml, "multiline", bValue, bBad))
            pkText->SetMultiLine(bValue);
        GuiColor kColor;
        if (const char* acColor = pkXml->Attribute("color"))
        {
            if (kColor.Parse(acColor))
                pkText->SetColor(kColor);
            else
            {
                LogWarning("gui.xml: <%s> (line %d) has color=\"%s\" (#rrggbb or #rrggbbaa)", pkXml->Value(),
                           pkXml->Row(), acColor);
                bBad = true;
            }
        }
        AttributeChecker kChecker(pkXml);
        int iSize = 0;
        if (kChecker.GetInt("fontsize", iSize, false, AttributeChecker::NON_NEGATIVE))
            pkText->SetFontSize(iSize);
        // An input is a text as well, so it shares kChecker, and its errors are collected by the
        // one CheckForErrors below.
        if (pkElement->IsDerived(GuiInput::TYPE))
        {
            GuiInput* pkInput = static_cast<GuiInput*>(pkElement);
            int iMaxLength = 0;
            if (kChecker.GetInt("maxlength", iMaxLength, false, AttributeChecker::NON_NEGATIVE))
                pkInput->SetMaxLength(iMaxLength);
            if (ReadBool(pkXml, "password", bValue, bBad))
                pkInput->SetPassword(bValue);
        }
        bBad = kChecker.CheckForErrors() || bBad;
        // The qualified call bypasses overrides of the virtual SetSelected, so just the button's
        // own flag is set while the tree is still being built.
        if (pkElement->IsDerived(GuiButton::TYPE) && ReadBool(pkXml, "selected", bValue, bBad))
            static_cast<GuiButton*>(pkElement)->GuiButton::SetSelected(bValue);
        if (pkElement->IsDerived(GuiCheckBox::TYPE) && ReadBool(pkXml, "checked", bValue, bBad))
            static_cast<GuiCheckBox*>(pkElement)->SetChecked(bValue);
        // A label whose key has no text shows the key, so that a missing
        // translation is seen; an input stays empty.
        std::u16string kText;
        // The dialog is asked with both the element's id and its key. With no dialog or no answer,
        // the key itself is shown, except in an input.
        if (pkTexts && pkTexts->GetText(pkText->GetID(), pkText->GetTextKey().c_str(), kText))
            pkText->SetText(kText);
        else if (!pkElement->IsDerived(GuiInput::TYPE) && !pkText->GetTextKey().empty())
            pkText->SetText(std::u16string(pkText->GetTextKey().begin(), pkText->GetTextKey().end()));
    }
    if (pkElement->IsDerived(GuiSlider::TYPE))
    {
        AttributeChecker kChecker(pkXml);
        float fValue = 0.0f;
        if (kChecker.GetFloat("value", fValue, false))
            static_cast<GuiSlider*>(pkElement)->SetValue(fValue);
        if (kChecker.GetFloat("step", fValue, false))
            static_cast<GuiSlider*>(pkElement)->SetStep(fValue);
        bBad = kChecker.CheckForErrors() || bBad;
    }
    if (pkElement->IsDerived(GuiImage::TYPE))
        if (const char* acFile = pkXml->Attribute("file"))
            static_cast<GuiImage*>(pkElement)->SetImage(acFile);
    // ReadBool has to come first: when it returns false, bValue may still hold the value of an
    // earlier attribute. Reading before the bBad test lets a bad focus value refuse the element
    // too.
    const bool bFocus = ReadBool(pkXml, "focus", bValue, bBad) && bValue;
    if (bBad)
    {
        LogError("gui.xml: <%s> (line %d) in dialog %s has a bad attribute and is left out", pkXml->Value(),
                 pkXml->Row(), acDialog);
        return false;
    }
    // Recorded only once the element is accepted, so the pointer never names one refused here. The
    // first in document order wins; later requests are ignored.
    if (bFocus && !m_pkFirstFocus)
        m_pkFirstFocus = pkElement;
    return true;
}

}  // namespace Wm3
