/*
 * Gives the menu states their shared access to mode, game, profile and GUI, and the helpers that
 * open dialogs and switch states. The lookups go through the global game and system objects on
 * each call and give null when one is absent, so callers test the result. A state's own page lives
 * in mpDialog and is closed on leaving; boxes from OpenCentredBox are not stored there.
 */
#include "bx/menu/StateMenuMode.h"

#include "base/log/Log.h"
#include "bx/app/BX.h"
#include "bx/app/BXGui.h"
#include "bx/menu/MenuMode.h"
#include "platform/arbor/app/ArkSystem.h"
#include "platform/arbor/gui/GuiDialog.h"

const Wm3::Rtti StateMenuMode::TYPE("Wm3.StateMenuMode", &Wm3::ModeState::TYPE);

StateMenuMode::StateMenuMode(MenuMode* pkMode) : ModeState(pkMode), mpDialog(nullptr) {}

const Wm3::Rtti& StateMenuMode::GetType() const
{
    return TYPE;
}

void StateMenuMode::NotifyDeactivation()
{
    if (mpDialog)
    {
        if (BXGui* pkGui = GetGui())
            pkGui->CloseDialog(mpDialog);
        mpDialog = nullptr;
    }
}

MenuMode* StateMenuMode::GetMode() const
{
    // Holds because the constructor takes only a MenuMode.
    return static_cast<MenuMode*>(ModeState::GetMode());
}

BXGui* StateMenuMode::GetGui()
{
    Wm3::ArkSystem* pkSystem = Wm3::ArkSystem::mpSystem;
    // The dynamic cast also gives null when the system has no GUI or one of another class.
    return pkSystem ? dynamic_cast<BXGui*>(pkSystem->GetGuiSystem()) : nullptr;
}

BX* StateMenuMode::GetGame()
{
    return BX::Get();
}

BxProfile* StateMenuMode::GetActiveProfile()
{
    BX* pkGame = BX::Get();
    return pkGame ? pkGame->GetActiveProfile() : nullptr;
}

void StateMenuMode::EnterState(Wm3::ModeState* pkState, const char* acName) const
{
    if (!pkState)
    {
        Wm3::LogWarning("menu: %s is not available in this build", acName);
        return;
    }
    GetMode()->SetState(pkState);
}

void StateMenuMode::OpenPageDialog(const char* acName)
{
    BXGui* pkGui = GetGui();
    mpDialog = pkGui ? pkGui->OpenDialog(acName) : nullptr;
}

Wm3::GuiDialog* StateMenuMode::OpenCentredBox(const char* acName)
{
    BXGui* pkGui = GetGui();
    // The true opens the box modal. The caller has to keep the returned pointer if it wants to
    // close the box itself.
    Wm3::GuiDialog* pkBox = pkGui ? pkGui->OpenDialog(acName, true) : nullptr;
    if (pkBox)
        pkBox->SetPosition(1, 1, 0.0f);
    return pkBox;
}

void StateMenuMode::ShowMessage(const char* acTextKey)
{
    if (BXGui* pkGui = GetGui())
    {
        // The box shows whatever this key stands for, so the text is set before it opens.
        pkGui->SetTranslation("messagebox_message", acTextKey);
        OpenCentredBox("messagebox");
    }
}
