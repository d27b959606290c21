/*
 * Extends the engine's GUI with the game's own dialog types and button sound. Init registers one
 * factory per XML tag before handing the node to the engine, which can then build a game dialog
 * from its XML element. Actions and dialog calls pass through the overrides here, which add the
 * click or a fixed animation and leave the rest to the base class.
 */
#include "bx/app/BXGui.h"

#include "base/log/Log.h"
#include "bx/app/BX.h"
#include "bx/app/MessageBox.h"
#include "bx/app/OptionsSoundMenu.h"
#include "bx/app/ProfileMenu.h"
#include "bx/app/ProfileRegistrationMenu.h"
#include "platform/arbor/app/ArkSystem.h"
#include "platform/arbor/gui/GuiButton.h"
#include "platform/arbor/gui/GuiDialog.h"
#include "platform/arbor/xml/AttributeChecker.h"

namespace {

// The size and id every game dialog element gives: "id" and "width"
// required, "height" optional (0), any numbers.
template <class T>
Wm3::GuiSystem::ElementFactory MakeDialogFactory()
{
    // The lambda captures nothing; the dialog type T is fixed when the template is instantiated,
    // so one body serves every tag. T needs a constructor taking system, id, position and size.
    return [](const TiXmlElement* pkXml, Wm3::GuiSystem* pkSystem) -> Wm3::GuiElement* {
        Wm3::AttributeChecker kChecker(pkXml);
        Wm3::String kId;
        float fWidth = 0.0f;
        float fHeight = 0.0f;
        kChecker.GetString("id", kId, true);
        kChecker.GetFloat("height", fHeight, false);
        kChecker.GetFloat("width", fWidth, true);
        // Checked after all three reads, so no dialog is built from a faulty element.
        if (kChecker.CheckForErrors())
            return nullptr;
        return new T(pkSystem, kId, 0.0f, 0.0f, fWidth, fHeight);
    };
}

}  // namespace

BXGui::BXGui() = default;

BXGui::~BXGui() = default;

bool BXGui::Init(TiXmlNode* pkNode)
{
    // The factories must be in place before the base Init is given the node.
    RegisterElementFactory("profilemenu", MakeDialogFactory<ProfileMenu>());
    RegisterElementFactory("registration", MakeDialogFactory<ProfileRegistrationMenu>());
    RegisterElementFactory("optionssoundmenu", MakeDialogFactory<OptionsSoundMenu>());
    RegisterElementFactory("messagebox", MakeDialogFactory<MessageBox>());
    return Wm3::GuiSystem::Init(pkNode);
}

void BXGui::NotifyElementAction(Wm3::GuiElement* pkElement)
{
    // Silent when there is no system or the application is not a BX.
    if (pkElement && pkElement->IsDerived(Wm3::GuiButton::TYPE))
        if (BX* pkApplication = Wm3::ArkSystem::mpSystem
                                    ? dynamic_cast<BX*>(Wm3::ArkSystem::mpSystem->GetApplication())
                                    : nullptr)
            pkApplication->PlayClickSound();
    Wm3::GuiSystem::NotifyElementAction(pkElement);
}

Wm3::GuiDialog* BXGui::OpenDialog(const char* acName)
{
    return Wm3::GuiSystem::OpenDialog(acName, false, std::u16string(), Wm3::GuiDialog::ANIMATION_OPEN);
}

Wm3::GuiDialog* BXGui::OpenDialog(const char* acName, bool bModal)
{
    return Wm3::GuiSystem::OpenDialog(acName, bModal, std::u16string(), Wm3::GuiDialog::ANIMATION_OPEN);
}

bool BXGui::CloseDialog()
{
    // Null names no particular dialog; the engine picks which one closes.
    return Wm3::GuiSystem::CloseDialog(nullptr, Wm3::GuiDialog::ANIMATION_CLOSE);
}

bool BXGui::CloseDialog(Wm3::GuiDialog* pkDialog)
{
    return Wm3::GuiSystem::CloseDialog(pkDialog, Wm3::GuiDialog::ANIMATION_CLOSE);
}
