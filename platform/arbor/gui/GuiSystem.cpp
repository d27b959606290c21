/*
 * Keeps the open dialogs and HUDs built from gui.xml, passes input to them, runs their animations
 * and draws them. m_kOpen is in the order of opening: input looks from its end, drawing goes from
 * its start. Element actions go to the element's dialog and then to the application, unless it was
 * told on the way. A closed dialog moves to m_kClosed and is deleted only when no dispatch and no
 * creation is running, so a dialog may close itself from its own code.
 */
#include "platform/arbor/gui/GuiSystem.h"

#include "base/log/Log.h"
#include "base/text/TextConversion.h"
#include "platform/arbor/app/ArkApplication.h"
#include "platform/arbor/app/ArkSystem.h"
#include "platform/arbor/event/KeyCodes.h"
#include "platform/arbor/event/KeyEvent.h"
#include "platform/arbor/event/MouseEvent.h"
#include "platform/arbor/event/TextEvent.h"
#include "platform/arbor/gui/GuiBuilder.h"
#include "platform/arbor/gui/GuiDialog.h"
#include "platform/arbor/gui/GuiFont.h"
#include "platform/arbor/gui/GuiPainter.h"
#include "platform/arbor/gui/GuiText.h"
#include "platform/wm3/renderer/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Wm3 {

namespace {

const char* const ROOT_NAME = "gui";
const char* const TEMPLATE_NAME = "template";
// The screen size until a real one is known.
const int DEFAULT_SCREEN_WIDTH = 1280;
const int DEFAULT_SCREEN_HEIGHT = 720;

// Null for a missing node, for one that is not an element and for another name.
const TiXmlElement* AsGuiRoot(TiXmlNode* pkNode)
{
    const TiXmlElement* pkRoot = pkNode ? pkNode->ToElement() : nullptr;
    if (!pkRoot || std::strcmp(pkRoot->Value(), ROOT_NAME) != 0)
        return nullptr;
    return pkRoot;
}

}  // namespace

// Without an ArkSystem the application, string table and files stay null, and the methods test
// them before use.
GuiSystem::GuiSystem()
    : m_pkFont(std::make_unique<GuiFont>()),
      m_pkApplication(ArkSystem::mpSystem ? ArkSystem::mpSystem->GetApplication() : nullptr),
      m_pkStringTable(ArkSystem::mpSystem ? ArkSystem::mpSystem->GetStringTable() : nullptr),
      m_pkFiles(ArkSystem::mpSystem ? &ArkSystem::mpSystem->GetFileIO() : nullptr),
      m_pkCreating(nullptr),
      m_iDispatchDepth(0),
      m_bForwarded(false),
      m_bHidden(false),
      m_iScreenWidth(DEFAULT_SCREEN_WIDTH),
      m_iScreenHeight(DEFAULT_SCREEN_HEIGHT),
      m_fMouseX(-1.0f),
      m_fMouseY(-1.0f),
      m_dTime(0.0)
{
    m_pkPainter = std::make_unique<GuiPainter>(*m_pkFont, m_pkFiles);
    m_pkBuilder = std::make_unique<GuiBuilder>(this);
    if (ArkSystem::mpSystem && ArkSystem::mpSystem->GetScreenWidth() > 0)
        SetScreenSize(ArkSystem::mpSystem->GetScreenWidth(), ArkSystem::mpSystem->GetScreenHeight());
}

GuiSystem::~GuiSystem()
{
    // The dialogs go first, while the font, the painter and the other members still exist.
    m_kOpen.clear();
    m_kClosed.clear();
}

bool GuiSystem::Init(TiXmlNode* pkNode)
{
    if (!LoadXml(pkNode))
        return false;
    // Read from the tree that LoadXml has just stored, so it has to run first.
    const char* acFont = m_pkXml->Attribute("font");
    if (m_pkFiles)
        m_pkFont->Load(*m_pkFiles, acFont ? acFont : DEFAULT_FONT);
    return true;
}

bool GuiSystem::LoadXml(TiXmlNode* pkNode)
{
    const TiXmlElement* pkRoot = AsGuiRoot(pkNode);
    if (!pkRoot)
    {
        LogError("gui.xml: the first element is not <%s>; the GUI keeps what it had", ROOT_NAME);
        return false;
    }
    // The copy frees the GUI from the caller's document. It also deletes the former tree, so
    // elements got from FindXML or FindDialogXml are valid only until the next LoadXml.
    m_pkXml.reset(static_cast<TiXmlElement*>(pkRoot->Clone()));
    int iDialogs = 0;
    // This pass only checks and counts. Dialogs are built when they are opened, and a faulty entry
    // is logged but stays in the tree.
    for (const TiXmlElement* pkChild = m_pkXml->FirstChildElement(); pkChild; pkChild = pkChild->NextSiblingElement())
    {
        if (std::strcmp(pkChild->Value(), TEMPLATE_NAME) == 0)
        {
            if (!pkChild->Attribute("name"))
                LogError("gui.xml: a <template> (line %d) has no name and cannot be found", pkChild->Row());
            continue;
        }
        if (!pkChild->Attribute("id"))
            LogError("gui.xml: <%s> (line %d) has no id and cannot be opened", pkChild->Value(), pkChild->Row());
        else if (!m_pkBuilder->IsRegistered(pkChild->Value()))
            LogError("gui.xml: unknown dialog element <%s> (line %d, id %s)", pkChild->Value(), pkChild->Row(),
                     pkChild->Attribute("id"));
        else
            ++iDialogs;
    }
    LogInfo("gui.xml holds %d dialogs and HUDs", iDialogs);
    return true;
}

void GuiSystem::RegisterElementFactory(const char* acName, ElementFactory kFactory)
{
    m_pkBuilder->Register(acName, std::move(kFactory));
}

// Templates are searched first and win over a dialog of the same name. A template gives its first
// child, null if it is empty, whereas a dialog gives its own element.
const TiXmlElement* GuiSystem::FindXML(const char* acName, const char* acSecond) const
{
    (void)acSecond;
    if (!m_pkXml || !acName)
        return nullptr;
    for (const TiXmlElement* pkChild = m_pkXml->FirstChildElement(TEMPLATE_NAME); pkChild;
         pkChild = pkChild->NextSiblingElement(TEMPLATE_NAME))
    {
        const char* acTemplate = pkChild->Attribute("name");
        if (acTemplate && std::strcmp(acTemplate, acName) == 0)
            return pkChild->FirstChildElement();
    }
    return FindDialogXml(acName);
}

GuiElement* GuiSystem::Load(const TiXmlElement* pkElement)
{
    if (!pkElement)
        return nullptr;
    // While a dialog is being created it supplies the texts, even if its Created has opened
    // another one on top.
    GuiDialog* pkTexts = m_pkCreating ? m_pkCreating : GetTopDialog();
    // The caller takes ownership of the element.
    return m_pkBuilder->BuildElement(pkElement, pkTexts).release();
}

const TiXmlElement* GuiSystem::FindDialogXml(const char* acName) const
{
    if (!m_pkXml || !acName)
        return nullptr;
    for (const TiXmlElement* pkChild = m_pkXml->FirstChildElement(); pkChild; pkChild = pkChild->NextSiblingElement())
    {
        const char* acId = pkChild->Attribute("id");
        // A template that has an id is still no dialog.
        if (acId && std::strcmp(acId, acName) == 0 && std::strcmp(pkChild->Value(), TEMPLATE_NAME) != 0)
            return pkChild;
    }
    return nullptr;
}

GuiDialog* GuiSystem::Build(const char* acName)
{
    const TiXmlElement* pkXml = FindDialogXml(acName);
    if (!pkXml)
    {
        LogError("gui.xml has no dialog %s", acName ? acName : "(null)");
        return nullptr;
    }
    std::unique_ptr<GuiDialog> pkDialog = m_pkBuilder->BuildDialog(pkXml);
    if (!pkDialog)
    {
        LogError("the dialog %s could not be built", acName);
        return nullptr;
    }
    GuiDialog* pkBuilt = pkDialog.get();
    // Asked before Created runs, since a dialog opened from there is built with the same builder.
    if (GuiElement* pkFocus = m_pkBuilder->GetFirstFocus())
        pkBuilt->SetFocus(pkFocus);
    else
        pkBuilt->MoveFocus(1);
    OpenEntry kEntry;
    kEntry.m_pkDialog = std::move(pkDialog);
    // The dialog joins the list before Created, which can then find it open. The move hands over
    // ownership only, so pkBuilt stays valid.
    m_kOpen.push_back(std::move(kEntry));
    // Created may open further dialogs, so the outer one is put back afterwards: if A opens B,
    // m_pkCreating goes from A to B, to A and to null. While it is set ReleaseClosed deletes
    // nothing, so pkBuilt can be returned even if Created closed the dialog.
    GuiDialog* pkOuter = m_pkCreating;
    m_pkCreating = pkBuilt;
    pkBuilt->Created();
    m_pkCreating = pkOuter;
    LogInfo("gui: %s opened", acName);
    return pkBuilt;
}

GuiDialog* GuiSystem::OpenDialog(const char* acName)
{
    return OpenDialog(acName, false, std::u16string(), GuiDialog::ANIMATION_NONE);
}

GuiDialog* GuiSystem::OpenDialog(const char* acName, bool bModal)
{
    return OpenDialog(acName, bModal, std::u16string(), GuiDialog::ANIMATION_NONE);
}

GuiDialog* GuiSystem::OpenDialog(const char* acName, bool bModal, const std::u16string& rkText, int iAnimation)
{
    GuiDialog* pkDialog = Build(acName);
    if (!pkDialog)
        return nullptr;
    // All of this comes after Created, which cannot see it yet. False leaves the modal setting the
    // dialog already has, and an empty text leaves its title.
    if (bModal)
        pkDialog->SetModal(true);
    if (!rkText.empty())
        pkDialog->SetText("title", rkText);
    pkDialog->StartAnimation(iAnimation, m_dTime);
    return pkDialog;
}

GuiDialog* GuiSystem::OpenHUD(const char* acName, int iAnimation, int iHorizontal, int iVertical, float fOffset)
{
    GuiDialog* pkDialog = Build(acName);
    if (!pkDialog)
        return nullptr;
    // Build treats the HUD as an ordinary dialog and gives it a focus, which is taken away here
    // since keys and clicks pass HUDs by.
    pkDialog->SetHUD(true);
    pkDialog->SetFocus(nullptr);
    pkDialog->SetPosition(iHorizontal, iVertical, fOffset);
    pkDialog->StartAnimation(iAnimation, m_dTime);
    return pkDialog;
}

bool GuiSystem::CloseDialog()
{
    return CloseDialog(nullptr, GuiDialog::ANIMATION_NONE);
}

bool GuiSystem::CloseDialog(GuiDialog* pkDialog)
{
    return CloseDialog(pkDialog, GuiDialog::ANIMATION_NONE);
}

bool GuiSystem::CloseDialog(GuiDialog* pkDialog, int iAnimation)
{
    if (!pkDialog)
        pkDialog = GetTopDialog();
    // A dialog already on its way out is not found, so closing it again returns false and does not
    // restart its animation.
    auto it = std::find_if(m_kOpen.begin(), m_kOpen.end(), [pkDialog](const OpenEntry& rkEntry) {
        return !rkEntry.m_bClosing && rkEntry.m_pkDialog.get() == pkDialog;
    });
    if (!pkDialog || it == m_kOpen.end())
        return false;
    // With this animation the dialog stays in m_kOpen to be drawn, but gets no input and no longer
    // counts as open; Update removes it at the end. With any other it goes at once.
    if (iAnimation == GuiDialog::ANIMATION_CLOSE)
    {
        it->m_bClosing = true;
        pkDialog->StartAnimation(iAnimation, m_dTime);
    }
    else
    {
        Remove(it);
    }
    return true;
}

void GuiSystem::CloseAll()
{
    // Takes the dialogs in the middle of a closing animation too.
    while (!m_kOpen.empty())
        Remove(m_kOpen.end() - 1);
}

void GuiSystem::Remove(std::vector<OpenEntry>::iterator it)
{
    // Moved out before the erase, which would otherwise delete the dialog while its code may be
    // running. Iterators from here to the end of m_kOpen are invalid afterwards.
    m_kClosed.push_back(std::move(it->m_pkDialog));
    m_kOpen.erase(it);
    ReleaseClosed();
}

void GuiSystem::ReleaseClosed()
{
    // Called again when a dispatch ends, which is when dialogs closed during it are deleted.
    if (m_iDispatchDepth == 0 && !m_pkCreating)
        m_kClosed.clear();
}

bool GuiSystem::IsOpen(const GuiDialog* pkDialog) const
{
    return pkDialog && std::any_of(m_kOpen.begin(), m_kOpen.end(), [pkDialog](const OpenEntry& rkEntry) {
               return !rkEntry.m_bClosing && rkEntry.m_pkDialog.get() == pkDialog;
           });
}

GuiDialog* GuiSystem::GetTopDialog() const
{
    for (auto it = m_kOpen.rbegin(); it != m_kOpen.rend(); ++it)
        if (!it->m_bClosing && !it->m_pkDialog->IsHUD())
            return it->m_pkDialog.get();
    return nullptr;
}

int GuiSystem::GetOpenQuantity() const
{
    return static_cast<int>(std::count_if(m_kOpen.begin(), m_kOpen.end(),
                                          [](const OpenEntry& rkEntry) { return !rkEntry.m_bClosing; }));
}

GuiDialog* GuiSystem::GetOpenDialog(int i) const
{
    // i counts down only on entries that are not closing: with A, a closing B and C, index 1 gives
    // C.
    for (const OpenEntry& rkEntry : m_kOpen)
        if (!rkEntry.m_bClosing && i-- == 0)
            return rkEntry.m_pkDialog.get();
    return nullptr;
}

void GuiSystem::SetString(const char* acKey, const std::u16string& rkText)
{
    if (!acKey || !acKey[0])
        return;
    // Stored before the refresh, which asks each dialog for the text anew.
    m_kSetTexts[acKey] = rkText;
    RefreshTexts(acKey);
}

void GuiSystem::SetTranslation(const char* acKey, const char* acTextKey)
{
    if (!acKey || !acKey[0])
        return;
    std::u16string kText;
    // A key without a text is shown itself, so that the gap can be seen on the screen.
    if (!GetText(acTextKey, nullptr, kText))
        AsciiToUtf16(kText, acTextKey ? acTextKey : "");
    SetString(acKey, kText);
}

bool GuiSystem::GetSetText(const char* acKey, std::u16string& rkText) const
{
    const auto it = acKey ? m_kSetTexts.find(acKey) : m_kSetTexts.end();
    // rkText keeps its content here, unlike in GetText, which clears it first.
    if (it == m_kSetTexts.end())
        return false;
    rkText = it->second;
    return true;
}

void GuiSystem::RefreshTexts(const char* acKey)
{
    for (OpenEntry& rkEntry : m_kOpen)
    {
        GuiDialog* pkDialog = rkEntry.m_pkDialog.get();
        pkDialog->Walk([pkDialog, acKey](GuiElement* pkElement) {
            // The type test must come before the static_cast below, as other elements can have a
            // text key too.
            if (pkElement->GetTextKey() == acKey && pkElement->IsDerived(GuiText::TYPE))
            {
                std::u16string kText;
                if (pkDialog->GetText(pkElement->GetID(), acKey, kText))
                    static_cast<GuiText*>(pkElement)->SetText(kText);
            }
        });
    }
}

bool GuiSystem::GetText(const char* acKey, const char* acSection, std::u16string& rkText) const
{
    rkText.clear();
    if (!m_pkStringTable || !acKey || !m_pkStringTable->GetText(acKey, acSection, rkText))
        return false;
    // Only a text with a bracket can hold a placeholder, so the others are spared the call.
    if (m_pkApplication && rkText.find(u'[') != std::u16string::npos)
        m_pkApplication->ReplaceKeyPlaceholders(rkText);
    return true;
}

std::u16string GuiSystem::ScanCodeToString(int iBinding) const
{
    std::u16string kName;
    // A binding packs device and key into one number: KEYS_PER_DEVICE + 2 is key 2 of device 1 and
    // gives "Mouse 2".
    const int iDevice = iBinding / KEYS_PER_DEVICE;
    const int iKey = iBinding % KEYS_PER_DEVICE;
    // An unset or impossible binding gives an empty name.
    if (iBinding <= 0 || iDevice >= INPUT_DEVICE_QUANTITY || iKey == 0)
        return kName;
    if (iDevice == 1)
    {
        AsciiToUtf16(kName, ("Mouse " + std::to_string(iKey)).c_str());
        return kName;
    }
    Utf8ToUtf16(kName, SDL_GetScancodeName(static_cast<SDL_Scancode>(iKey)));
    return kName;
}

void GuiSystem::NotifyElementAction(GuiElement* pkElement)
{
    GuiDialog* pkDialog = pkElement ? pkElement->GetDialog() : nullptr;
    // An action can set off another one before it ends, so the outer flag is saved and put back.
    const bool bOuterForwarded = m_bForwarded;
    m_bForwarded = false;
    if (pkDialog)
        pkDialog->NotifyElementAction(pkElement);
    // Skipped if the application was told while the dialog handled the action, so it does not hear
    // of it twice.
    if (!m_bForwarded)
        NotifyApplication(pkElement);
    m_bForwarded = bOuterForwarded;
}

void GuiSystem::NotifyApplication(GuiElement* pkElement)
{
    m_bForwarded = true;
    if (m_pkApplication)
        m_pkApplication->NotifyElementAction(pkElement);
}

void GuiSystem::DispatchElementAction(GuiElement* pkElement)
{
    // A count, not a flag, because dispatches nest. If a button closes its own dialog, the dialog
    // waits in m_kClosed until the count is back at 0, and pkElement may be gone after the
    // release.
    ++m_iDispatchDepth;
    NotifyElementAction(pkElement);
    --m_iDispatchDepth;
    ReleaseClosed();
}

bool GuiSystem::HandleClick(float fX, float fY)
{
    for (auto it = m_kOpen.rbegin(); it != m_kOpen.rend(); ++it)
    {
        GuiDialog* pkDialog = it->m_pkDialog.get();
        if (it->m_bClosing || pkDialog->IsHUD())
            continue;
        // The topmost dialog under the point ends the search, whether it uses the click or not.
        // The iterator is not touched after the call, which may change m_kOpen.
        if (pkDialog->Contains(fX, fY))
            return pkDialog->HandleClick(fX, fY);
        // A click beside a modal dialog is swallowed, so it reaches neither the dialogs below nor
        // the caller.
        if (pkDialog->IsModal())
            return true;
    }
    return false;
}

bool GuiSystem::HandleEvent(const Event& rkEvent)
{
    ++m_iDispatchDepth;
    bool bUsed = false;
    if (rkEvent.IsDerived(MouseEvent::TYPE))
    {
        // Kept for the button events, which are handled at the last position seen. A move is not
        // reported as used.
        const MouseEvent& rkMouse = static_cast<const MouseEvent&>(rkEvent);
        m_fMouseX = static_cast<float>(rkMouse.GetX());
        m_fMouseY = static_cast<float>(rkMouse.GetY());
    }
    else if (rkEvent.IsDerived(TextEvent::TYPE))
    {
        if (GuiDialog* pkDialog = GetTopDialog())
            bUsed = pkDialog->HandleText(static_cast<const TextEvent&>(rkEvent).GetText());
    }
    else if (rkEvent.IsDerived(KeyEvent::TYPE))
    {
        const KeyEvent& rkKey = static_cast<const KeyEvent&>(rkEvent);
        // Only presses act; a release is left to the caller.
        if (!rkKey.IsReleased())
        {
            if (rkKey.GetDevice() == 1 && rkKey.GetKeyCode() == KEY_MOUSE_LEFT)
                bUsed = HandleClick(m_fMouseX, m_fMouseY);
            else if (rkKey.GetDevice() == 0)
                if (GuiDialog* pkDialog = GetTopDialog())
                    bUsed = pkDialog->HandleKey(rkKey.GetKeyCode());
        }
    }
    --m_iDispatchDepth;
    ReleaseClosed();
    return bUsed;
}

void GuiSystem::Update(double dFrameTime)
{
    // The clock never runs back. StartAnimation gets the same time, so a bad frame time only holds
    // the animations still.
    if (std::isfinite(dFrameTime) && dFrameTime > 0.0)
        m_dTime += dFrameTime;
    for (size_t i = 0; i < m_kOpen.size();)
    {
        GuiDialog* pkDialog = m_kOpen[i].m_pkDialog.get();
        pkDialog->Animate(m_dTime);
        // Remove shifts the later entries down, so i then stands at the next one and must not be
        // moved on.
        if (m_kOpen[i].m_bClosing && pkDialog->IsAnimatorDone(m_dTime))
            Remove(m_kOpen.begin() + static_cast<std::ptrdiff_t>(i));
        else
            ++i;
    }
}

void GuiSystem::Draw(Renderer* pkRenderer)
{
    if (!pkRenderer || m_bHidden)
        return;
    m_pkPainter->Begin(pkRenderer);
    // The first pass draws the HUDs and the second the dialogs, which so lie on top. Within a pass
    // the last opened comes last, and closing ones are still drawn.
    for (int iPass = 0; iPass < 2; ++iPass)
        for (OpenEntry& rkEntry : m_kOpen)
            if (rkEntry.m_pkDialog->IsHUD() == (iPass == 0))
                rkEntry.m_pkDialog->Draw(*m_pkPainter, 1.0f);
    m_pkPainter->End();
}

void GuiSystem::SetScreenSize(int iWidth, int iHeight)
{
    if (iWidth <= 0 || iHeight <= 0)
        return;
    m_iScreenWidth = iWidth;
    m_iScreenHeight = iHeight;
    // Positions depend on the screen's size, so the open dialogs are placed anew.
    for (OpenEntry& rkEntry : m_kOpen)
        rkEntry.m_pkDialog->UpdatePosition();
}

}  // namespace Wm3
