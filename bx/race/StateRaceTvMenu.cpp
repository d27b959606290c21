/*
 * Opens the "tvmenu" dialog while the state is active and turns its "batch" and "exit" elements
 * into mode or system calls. The dialog pointer lasts from activation to deactivation and is null
 * when there is no GUI system.
 */
#include "bx/race/StateRaceTvMenu.h"

#include "base/log/Log.h"
#include "bx/race/RaceTvMode.h"
#include "platform/arbor/app/ArkSystem.h"
#include "platform/arbor/gui/GuiDialog.h"
#include "platform/arbor/gui/GuiElement.h"
#include "platform/arbor/gui/GuiSystem.h"

#include <cstring>

const Wm3::Rtti StateRaceTvMenu::TYPE("StateRaceTvMenu", &StateRaceTvMode::TYPE);

StateRaceTvMenu::StateRaceTvMenu(RaceTvMode* pkMode) : StateRaceTvMode(pkMode), mpDialog(nullptr)
{
}

const Wm3::Rtti& StateRaceTvMenu::GetType() const
{
    return TYPE;
}

void StateRaceTvMenu::NotifyActivation(Wm3::ModeState*)
{
    GetTvMode().SetRecording(false);
    Wm3::GuiSystem* pkGui = Wm3::ArkSystem::mpSystem ? Wm3::ArkSystem::mpSystem->GetGuiSystem() : nullptr;
    mpDialog = pkGui ? pkGui->OpenDialog("tvmenu") : nullptr;
    if (mpDialog)
        mpDialog->SetPosition(0, 2, 0.0f);
    Wm3::LogInfo("tv menu");
}

void StateRaceTvMenu::NotifyElementAction(Wm3::GuiElement* pkElement)
{
    if (!pkElement)
        return;
    const char* acId = pkElement->GetID();
    // Elements are told apart by their id text; other ids do nothing.
    if (std::strcmp(acId, "batch") == 0)
        GetTvMode().RunBatch();
    else if (std::strcmp(acId, "exit") == 0 && Wm3::ArkSystem::mpSystem)
        Wm3::ArkSystem::mpSystem->Shutdown(0, "");
}

void StateRaceTvMenu::NotifyDeactivation()
{
    Wm3::GuiSystem* pkGui = Wm3::ArkSystem::mpSystem ? Wm3::ArkSystem::mpSystem->GetGuiSystem() : nullptr;
    // The dialog may have been closed already, so it is closed here only if the GUI system still
    // lists it as open.
    if (pkGui && mpDialog && pkGui->IsOpen(mpDialog))
        pkGui->CloseDialog(mpDialog);
    mpDialog = nullptr;
}
