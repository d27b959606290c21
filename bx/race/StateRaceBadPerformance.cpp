/*
 * Stops the race behind a dialog. Entering the state closes the HUDs, pauses the race and opens
 * the dialog; the "menu" element switches the game to its menu mode, and leaving the state closes
 * the dialog. Nothing here resumes the race.
 */
#include "bx/race/StateRaceBadPerformance.h"

#include "base/log/Log.h"
#include "bx/app/BX.h"
#include "bx/race/RaceMode.h"
#include "platform/arbor/app/ArkSystem.h"
#include "platform/arbor/gui/GuiDialog.h"
#include "platform/arbor/gui/GuiElement.h"
#include "platform/arbor/gui/GuiSystem.h"

const Wm3::Rtti StateRaceBadPerformance::TYPE("StateRaceBadPerformance", &Wm3::ModeState::TYPE);

StateRaceBadPerformance::StateRaceBadPerformance(RaceMode* pkMode)
    : Wm3::ModeState(pkMode), m_pkRaceMode(pkMode), mpDialog(nullptr)
{
}

const Wm3::Rtti& StateRaceBadPerformance::GetType() const
{
    return TYPE;
}

void StateRaceBadPerformance::NotifyActivation(Wm3::ModeState*)
{
    m_pkRaceMode->CloseBaseHuds();
    m_pkRaceMode->Pause();
    Wm3::GuiSystem* pkGui = RaceMode::GetGui();
    // Null both without a GUI and when the dialog cannot be opened; the state stays active either
    // way.
    mpDialog = pkGui ? pkGui->OpenDialog("race_badperformance") : nullptr;
    if (mpDialog)
        mpDialog->SetPosition(1, 1, 0.0f);
    else
        Wm3::LogError("no dialog race_badperformance: the race stays paused");
}

void StateRaceBadPerformance::NotifyElementAction(Wm3::GuiElement* pkElement)
{
    BX* pkGame = BX::Get();
    if (pkElement && pkElement->HasID("menu") && pkGame && pkGame->mpMenuMode)
    {
        // Returns straight after the switch, which leaves the race mode this state belongs to.
        // Other elements, and "menu" when there is no game or menu mode, go to the base class.
        pkGame->SetMode(pkGame->mpMenuMode.get());
        return;
    }
    Wm3::ModeState::NotifyElementAction(pkElement);
}

void StateRaceBadPerformance::NotifyDeactivation()
{
    Wm3::GuiSystem* pkGui = RaceMode::GetGui();
    if (pkGui && mpDialog)
        pkGui->CloseDialog(mpDialog);
    // Cleared so that GetDialog gives null and a second deactivation closes nothing.
    mpDialog = nullptr;
}
