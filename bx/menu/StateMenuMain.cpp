/*
 * Opens the main menu's dialog and maps its button IDs to what comes next. Most buttons switch the
 * menu mode to another state it owns, and the base class then closes this dialog on leaving.
 * "exit" shuts the system down instead, and "website" only writes a log line.
 */
#include "bx/menu/StateMenuMain.h"

#include "base/log/Log.h"
#include "bx/app/BX.h"
#include "bx/app/BXGui.h"
#include "bx/menu/MenuMode.h"
#include "bx/menu/StateMenuCredits.h"
#include "bx/menu/StateMenuHelp.h"
#include "bx/menu/StateMenuOptions.h"
#include "bx/menu/StateMenuPlay.h"
#include "bx/menu/StateMenuTrackSelection.h"
#include "platform/arbor/app/ArkSystem.h"
#include "platform/arbor/gui/GuiElement.h"

const Wm3::Rtti StateMenuMain::TYPE("Wm3.StateMenuMain", &StateMenuMode::TYPE);

StateMenuMain::StateMenuMain(MenuMode* pkMode) : StateMenuMode(pkMode) {}

const Wm3::Rtti& StateMenuMain::GetType() const
{
    return TYPE;
}

void StateMenuMain::NotifyActivation(Wm3::ModeState*)
{
    OpenPageDialog("mainmenu");
}

void StateMenuMain::NotifyElementAction(Wm3::GuiElement* pkElement)
{
    MenuMode* pkMode = GetMode();
    if (pkElement->HasID("play"))
    {
        // Only the online edition goes through the play menu, where the kind of race is still
        // open. Other editions have training alone and go straight to the track selection.
        if (MenuMode::IsOnlineEdition())
        {
            pkMode->SetState(pkMode->mpPlay.get());
        }
        else
        {
            // Set before the switch, so that the track selection finds the race type in place when
            // it is entered.
            pkMode->mRaceType = MenuMode::Training;
            pkMode->SetState(pkMode->mpTrackSelection.get());
        }
    }
    else if (pkElement->HasID("options"))
    {
        pkMode->SetState(pkMode->mpOptions.get());
    }
    else if (pkElement->HasID("exit"))
    {
        if (Wm3::ArkSystem::mpSystem)
            Wm3::ArkSystem::mpSystem->Shutdown(0, "MenuMode Exit");
    }
    else if (pkElement->HasID("website"))
    {
        // The button carries no link; the game opens no web browser.
        Wm3::LogInfo("menu: the website button has no link to open");
    }
    else if (pkElement->HasID("help"))
    {
        pkMode->SetState(pkMode->mpHelp.get());
    }
    else if (pkElement->HasID("credits"))
    {
        pkMode->SetState(pkMode->mpCredits.get());
    }
    else
    {
        // Only an ID that no branch above knows reaches the base class.
        ModeState::NotifyElementAction(pkElement);
    }
}
