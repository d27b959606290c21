/*
 * Brings the mode back to a neutral scene and offers the pre-race menu on top of it. Activation
 * clears what the last race left behind, then fills the dialog from the profile and the current
 * song. Each button either hands control to another state through the mode or changes something in
 * place, and deactivation closes the dialog.
 */
#include "bx/race/StateRaceLiveGame.h"

#include "bx/app/BX.h"
#include "bx/app/BxProfile.h"
#include "bx/race/RaceLiveMode.h"
#include "bx/race/StateRaceLiveGetGhost.h"
#include "platform/arbor/gui/GuiCheckBox.h"
#include "platform/arbor/gui/GuiDialog.h"
#include "platform/arbor/gui/GuiSystem.h"

const Wm3::Rtti StateRaceLiveGame::TYPE("StateRaceLiveGame", &Wm3::ModeState::TYPE);

StateRaceLiveGame::StateRaceLiveGame(RaceLiveMode* pkMode) : Wm3::ModeState(pkMode), m_pkMode(pkMode), m_pkDialog(nullptr)
{
}

const Wm3::Rtti& StateRaceLiveGame::GetType() const
{
    return TYPE;
}

void StateRaceLiveGame::NotifyActivation(Wm3::ModeState*)
{
    // The reset comes before the GUI test, so it happens even when no dialog can be opened. Resume
    // is needed because the result and disqualified states can leave the mode paused.
    m_pkMode->RemoveBikes();
    m_pkMode->CloseHuds();
    m_pkMode->Resume();
    m_pkMode->SetCameraBike(nullptr);
    Wm3::GuiSystem* pkGui = RaceLiveMode::GetGui();
    if (!pkGui)
        return;
    pkGui->SetTranslation("race_game_hint_music", "hint_music");
    m_pkDialog = pkGui->OpenDialog("race_game");
    Wm3::GuiDialog* pkDialog = m_pkDialog;
    if (!pkDialog)
        return;
    pkDialog->SetPosition(1, 1, 0.0f);
    const BxProfile* pkProfile = RaceLiveMode::GetProfile();
    if (auto* pkBeginner = static_cast<Wm3::GuiCheckBox*>(pkDialog->GetElementByID("beginner", Wm3::GuiCheckBox::TYPE));
        pkBeginner && pkProfile)
        pkBeginner->SetChecked(pkProfile->IsBeginner());
    RaceLiveMode::ShowSongName(pkDialog);
}

void StateRaceLiveGame::NotifyElementAction(Wm3::GuiElement* pkElement)
{
    const Wm3::String kId = pkElement ? pkElement->GetID() : Wm3::String();
    if (kId == "ghost")
    {
        m_pkMode->SetState(m_pkMode->GetGetGhostState());
    }
    else if (kId == "race")
    {
        m_pkMode->Restart();
    }
    else if (kId == "menu")
    {
        m_pkMode->LeaveToMenu();
    }
    else if (kId == "song_next" || kId == "song_prev")
    {
        // Only the displayed name is refreshed here. A matching id proves that pkElement is not
        // null.
        RaceLiveMode::ShowSongName(pkElement->GetDialog());
    }
    else if (kId == "beginner")
    {
        BX* pkApplication = BX::Get();
        BxProfile* pkProfile = RaceLiveMode::GetProfile();
        if (pkProfile && pkApplication && pkApplication->mpProfileConfig)
        {
            // The flag is written to the profile and saved at once, so it does not depend on how
            // the menu is left.
            pkProfile->SetBeginner(static_cast<Wm3::GuiCheckBox*>(pkElement)->IsChecked());
            pkApplication->mpProfileConfig->Save();
        }
    }
    else
    {
        Wm3::ModeState::NotifyElementAction(pkElement);
    }
}

void StateRaceLiveGame::NotifyDeactivation()
{
    RaceLiveMode::CloseDialog(m_pkDialog);
}
