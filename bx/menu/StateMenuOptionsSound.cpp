#include "bx/menu/StateMenuOptionsSound.h"

#include "bx/app/BX.h"
#include "bx/app/BXGui.h"
#include "bx/menu/MenuMode.h"
#include "bx/menu/StateMenuOptions.h"
#include "platform/arbor/gui/GuiElement.h"

const Wm3::Rtti StateMenuOptionsSound::TYPE("Wm3.StateMenuOptionsSound", &StateMenuMode::TYPE);

StateMenuOptionsSound::StateMenuOptionsSound(MenuMode* pkMode) : StateMenuMode(pkMode) {}

const Wm3::Rtti& StateMenuOptionsSound::GetType() const
{
    return TYPE;
}

void StateMenuOptionsSound::NotifyActivation(Wm3::ModeState*)
{
    OpenPageDialog("optionssound");
}

void StateMenuOptionsSound::NotifyElementAction(Wm3::GuiElement* pkElement)
{
    MenuMode* pkMode = GetMode();
    if (pkElement->HasID("back"))
    {
        pkMode->SetState(pkMode->mpOptions.get());
    }
    else if (pkElement->HasID("music") || pkElement->HasID("reset"))
    {
        BxProfile* pkProfile = GetActiveProfile();
        if (pkMode->mpMusicChannel && pkProfile)
            pkMode->mpMusicChannel->SetVolume(static_cast<float>(pkProfile->GetMusicVolume()), 0.0f, false);
    }
    ModeState::NotifyElementAction(pkElement);
}
