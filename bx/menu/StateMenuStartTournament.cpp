/*
 * Signs a player in for a tournament race and starts it once the server admits them. Activation
 * clears the remembered race and sends the sign-in, ReadAnswer turns the server's columns into a
 * message and, on admission, stores track and tournament, and Okay uses those two fields to start
 * the race. They stay -1 unless an answer admitted the player, which is how Okay tells the two
 * outcomes apart.
 */
#include "bx/menu/StateMenuStartTournament.h"

#include "base/log/Log.h"
#include "bx/app/AnswerBox.h"
#include "bx/app/BX.h"
#include "bx/app/ServerAnswer.h"
#include "bx/menu/MenuMode.h"
#include "bx/menu/StateMenuPlay.h"
#include "platform/arbor/network/ClientCommand.h"

const Wm3::Rtti StateMenuStartTournament::TYPE("Wm3.StateMenuStartTournament", &StateMenuMode::TYPE);

namespace {

// The columns of an answer that names a tournament.
constexpr int TOURNAMENT_COLUMNS = 9;

}  // namespace

StateMenuStartTournament::StateMenuStartTournament(MenuMode* pkMode)
    : StateMenuOnlineStart(pkMode, "starttournamentmode", "message_starttournament", true), mTrackId(-1),
      mTournamentId(-1)
{
}

const Wm3::Rtti& StateMenuStartTournament::GetType() const
{
    return TYPE;
}

void StateMenuStartTournament::NotifyActivation(Wm3::ModeState*)
{
    mTrackId = -1;
    mTournamentId = -1;
    SendStart(LANGUAGE);
}

void StateMenuStartTournament::ReadAnswer(const Wm3::ClientCommand* pkStart, AnswerBox& rkBox)
{
    // The column count is tested before a column is read, since columns up to 8 are used below.
    if (!pkStart || pkStart->GetResponseColumnQuantity() < TOURNAMENT_COLUMNS || pkStart->GetResponseColumnInt(1) <= 0)
    {
        rkBox = ServerAnswer::NetworkErrorBox();
        return;
    }
    std::u16string kText = pkStart->GetResponseColumnW(0);
    if (kText.empty())
        kText = u"ok";
    // An empty column 0 with "Cup" in column 5 gives "ok Cup".
    kText += u" " + pkStart->GetResponseColumnW(5);
    const bool bMayStart = pkStart->GetResponseColumnInt(3) != 0 && pkStart->GetResponseColumnInt(4) == 0;
    if (bMayStart)
    {
        mTrackId = pkStart->GetResponseColumnInt(6);
        mTournamentId = pkStart->GetResponseColumnInt(8);
    }
    rkBox.Dialog = bMayStart ? "messagebox" : "networkbox";
    rkBox.TextElement = bMayStart ? "messagebox_message" : "networkbox_message";
    rkBox.TranslationKey.clear();
    rkBox.Text = kText;
}

void StateMenuStartTournament::Okay()
{
    BX* pkGame = GetGame();
    if (pkGame && mTrackId >= 0 && mTournamentId >= 0)
    {
        Wm3::LogInfo("starting tournament %d on track %d", mTournamentId, mTrackId);
        // A start that fails falls through to the play menu, as a refused answer does.
        if (pkGame->StartTournamentRace(mTrackId, mTournamentId))
            return;
    }
    EnterState(GetMode()->mpPlay.get(), "the play menu");
}
