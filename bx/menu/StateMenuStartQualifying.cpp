#include "bx/menu/StateMenuStartQualifying.h"

#include "bx/app/AnswerBox.h"
#include "bx/app/BX.h"
#include "bx/app/BxProfile.h"
#include "bx/menu/MenuMode.h"
#include "bx/menu/StateMenuPlay.h"
#include "bx/menu/StateMenuTrackSelection.h"
#include "platform/arbor/network/ClientCommand.h"

const Wm3::Rtti StateMenuStartQualifying::TYPE("Wm3.StateMenuStartQualifying", &StateMenuMode::TYPE);

StateMenuStartQualifying::StateMenuStartQualifying(MenuMode* pkMode)
    : StateMenuOnlineStart(pkMode, "startqualifyingmode", "message_startqualifying", false)
{
}

const Wm3::Rtti& StateMenuStartQualifying::GetType() const
{
    return TYPE;
}

void StateMenuStartQualifying::NotifyActivation(Wm3::ModeState*)
{
    const BX* pkGame = GetGame();
    SendStart(pkGame && pkGame->GetBxAppConfig() ? static_cast<const char*>(pkGame->GetBxAppConfig()->GetLanguage())
                                                 : "");
}

void StateMenuStartQualifying::ReadAnswer(const Wm3::ClientCommand* pkStart, AnswerBox& rkBox)
{
    std::u16string kText;
    if (pkStart && pkStart->GetResponseColumnQuantity() > 0)
        kText = pkStart->GetResponseColumnW(0);
    if (pkStart && pkStart->GetResponseColumnQuantity() > 1)
        kText += u" " + pkStart->GetResponseColumnW(1);
    rkBox.Dialog = "messagebox";
    rkBox.TextElement = "messagebox_message";
    rkBox.Text = kText;
}

void StateMenuStartQualifying::Okay()
{
    MenuMode* pkMode = GetMode();
    const BxProfile* pkProfile = GetActiveProfile();
    if (pkProfile && pkProfile->IsRegistered())
        EnterState(pkMode->mpTrackSelection.get(), "the track selection");
    else
        EnterState(pkMode->mpPlay.get(), "the play menu");
}
