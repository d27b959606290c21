#include "bx/menu/StateMenuPlay.h"

#include "bx/app/BX.h"
#include "bx/app/BXGui.h"
#include "bx/menu/MenuMode.h"
#include "bx/menu/StateMenuMain.h"
#include "bx/menu/StateMenuTrackSelection.h"
#include "platform/arbor/gui/GuiElement.h"

const Wm3::Rtti StateMenuPlay::TYPE("Wm3.StateMenuPlay", &StateMenuMode::TYPE);

StateMenuPlay::StateMenuPlay(MenuMode* pkMode) : StateMenuMode(pkMode) {}

const Wm3::Rtti& StateMenuPlay::GetType() const
{
    return TYPE;
}

void StateMenuPlay::NotifyActivation(Wm3::ModeState*)
{
    OpenPageDialog("playmenu");
}

void StateMenuPlay::NotifyElementAction(Wm3::GuiElement* pkElement)
{
    MenuMode* pkMode = GetMode();
    if (pkElement->HasID("back"))
    {
        pkMode->SetState(pkMode->mpMain.get());
    }
    else if (pkElement->HasID("training"))
    {
        pkMode->mRaceType = MenuMode::Training;
        pkMode->SetState(pkMode->mpTrackSelection.get());
    }
    else if (pkElement->HasID("qualify") || pkElement->HasID("challenge"))
    {
        pkMode->mRaceType = pkElement->HasID("qualify") ? MenuMode::Qualifying : MenuMode::Tournament;
        BX* pkGame = GetGame();
        // Without a version hash (and without "developer") the update check
        // comes first.
        if (pkGame && (pkGame->mDeveloper || pkGame->mVersionHash.GetLength() > 0))
        {
            BxProfile* pkProfile = pkGame->GetActiveProfile();
            if (pkProfile && pkProfile->IsRegistered())
            {
                if (pkMode->mRaceType == MenuMode::Qualifying)
                    EnterState(pkMode->mpStartQualifying.get(), "the qualifying start");
                else
                    EnterState(pkMode->mpStartTournament.get(), "the tournament start");
            }
            else
            {
                EnterState(pkMode->mpLogin.get(), "the login");
            }
        }
        else
        {
            EnterState(pkMode->mpUpdater.get(), "the update check");
        }
    }
    ModeState::NotifyElementAction(pkElement);
}
