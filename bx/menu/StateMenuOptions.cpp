/*
 * Leads from the options menu to its four pages and back to the main menu. The pages return here,
 * so "back" is the point where changes they made to the profile in memory, such as the key
 * bindings, are written to the file.
 */
#include "bx/menu/StateMenuOptions.h"

#include "base/log/Log.h"
#include "bx/app/BX.h"
#include "bx/app/BXGui.h"
#include "bx/menu/MenuMode.h"
#include "bx/menu/StateMenuMain.h"
#include "bx/menu/StateMenuOptionsControl.h"
#include "bx/menu/StateMenuOptionsPlayer.h"
#include "bx/menu/StateMenuOptionsProfiles.h"
#include "bx/menu/StateMenuOptionsSound.h"
#include "platform/arbor/gui/GuiElement.h"

const Wm3::Rtti StateMenuOptions::TYPE("Wm3.StateMenuOptions", &StateMenuMode::TYPE);

StateMenuOptions::StateMenuOptions(MenuMode* pkMode) : StateMenuMode(pkMode) {}

const Wm3::Rtti& StateMenuOptions::GetType() const
{
    return TYPE;
}

void StateMenuOptions::NotifyActivation(Wm3::ModeState*)
{
    OpenPageDialog("optionsmenu");
}

void StateMenuOptions::NotifyElementAction(Wm3::GuiElement* pkElement)
{
    MenuMode* pkMode = GetMode();
    if (pkElement->HasID("back"))
    {
        BX* pkGame = GetGame();
        // Save is tried only when both the game and its profile file exist. A failed save is
        // logged and does not keep the player in the menu.
        if (pkGame && pkGame->mpProfileConfig && !pkGame->mpProfileConfig->Save())
            Wm3::LogError("menu: the profile file could not be saved");
        pkMode->SetState(pkMode->mpMain.get());
    }
    else if (pkElement->HasID("profiles"))
    {
        pkMode->SetState(pkMode->mpOptionsProfiles.get());
    }
    else if (pkElement->HasID("player"))
    {
        pkMode->SetState(pkMode->mpOptionsPlayer.get());
    }
    else if (pkElement->HasID("sound"))
    {
        pkMode->SetState(pkMode->mpOptionsSound.get());
    }
    else if (pkElement->HasID("control"))
    {
        pkMode->SetState(pkMode->mpOptionsControl.get());
    }
    // Reached after every branch, so the base class also sees the buttons handled above, after the
    // state switch has been asked for.
    ModeState::NotifyElementAction(pkElement);
}
