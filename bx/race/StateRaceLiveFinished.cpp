/*
 * Leads the player through the pages that follow a finished race, with mPage as the only position
 * and ShowPage as the one place that builds a page. NotifyActivation sets the page count from the
 * state it came from: after StateRaceLiveSendGame the server's messages and ranking are shown,
 * otherwise just the result and the training table. Keys and buttons both end in NextPage, which
 * raises mPage and calls ShowPage, or goes to the pre-race menu. Dialogs opened for a page are
 * held in mDialogs and closed before the next page is built.
 */
#include "bx/race/StateRaceLiveFinished.h"

#include "base/log/Log.h"
#include "bx/race/RaceBike.h"
#include "bx/race/RaceLiveMode.h"
#include "bx/race/StateRaceLiveGame.h"
#include "bx/race/StateRaceLiveReplay.h"
#include "bx/race/StateRaceLiveSendGame.h"
#include "platform/arbor/event/KeyEvent.h"
#include "platform/arbor/gui/GuiDialog.h"
#include "platform/arbor/gui/GuiImage.h"
#include "platform/arbor/gui/GuiSystem.h"

#include <algorithm>
#include <climits>
#include <string>

namespace {

// The time of the finish (the last of n checkpoints) of a record, or 0 when
// it has not reached it.
int FinishTime(const RaceData* pkRecord, int iCheckpoints)
{
    // The count is tested before it is used as an index, so a track without checkpoints never
    // reads element -1. With 4 checkpoints, a record of 3 times gives 0.
    if (!pkRecord || iCheckpoints <= 0 || pkRecord->m_kCheckpointTimes.GetQuantity() < iCheckpoints)
        return 0;
    return pkRecord->m_kCheckpointTimes[iCheckpoints - 1];
}

// A text element's id followed by the row's digit.
std::string RowId(const char* acName, int iRow)
{
    // This holds for rows 0 to 9 only, as '0' + 10 is the character ':'. ShowRanking stops at
    // RANKING_ROWS before it builds such an id.
    return std::string(acName) + static_cast<char>('0' + iRow);
}

void ShowImage(Wm3::GuiDialog* pkDialog, const char* acId, const char* acImage)
{
    if (auto* pkImage = static_cast<Wm3::GuiImage*>(pkDialog->GetElementByID(acId, Wm3::GuiImage::TYPE)))
        pkImage->SetImage(acImage);
}

}  // namespace

const Wm3::Rtti StateRaceLiveFinished::TYPE("StateRaceLiveFinished", &Wm3::ModeState::TYPE);

StateRaceLiveFinished::StateRaceLiveFinished(RaceLiveMode* pkMode)
    : Wm3::ModeState(pkMode), m_pkMode(pkMode), mpSendGame(nullptr), mPage(0), mPageCount(1)
{
}

const Wm3::Rtti& StateRaceLiveFinished::GetType() const
{
    return TYPE;
}

bool StateRaceLiveFinished::GhostWins(int iPlayerTime, int iGhostTime)
{
    return iGhostTime != 0 && iPlayerTime >= iGhostTime;
}

int StateRaceLiveFinished::AverageSpeed(int iDistance, int iTime)
{
    // Metres per millisecond to km/h: x 3600, in 64 bits.
    if (iTime <= 0 || iDistance <= 0)
        return 0;
    // For example, 500 m in 60000 ms give 500 * 3600 / 60000 = 30 km/h. A ride of 1000000 m would
    // already overflow a 32-bit product, and a very short time could push the quotient past int,
    // hence the cap before the cast.
    return static_cast<int>(std::min<long long>(static_cast<long long>(iDistance) * 3600 / iTime, INT_MAX));
}

std::vector<int> StateRaceLiveFinished::RankingRows(const std::vector<int>& rkRanks)
{
    std::vector<int> kRows;
    int iRow = 0;
    int iExpected = 1;
    for (const int iRank : rkRanks)
    {
        // A rank other than the expected one skips a row and restarts the count from that rank.
        // Ranks 1, 2, 3, 57, 58 give rows 0, 1, 2, 4, 5: at 57 the expected rank is 4, so row 3
        // stays empty. A repeated rank, or a first rank other than 1, leaves a gap in the same
        // way.
        if (iRank != iExpected)
        {
            ++iRow;
            iExpected = iRank;
        }
        kRows.push_back(iRow);
        ++iExpected;
        ++iRow;
    }
    return kRows;
}

void StateRaceLiveFinished::NotifyActivation(Wm3::ModeState* pkPrevious)
{
    m_pkMode->CloseHuds();
    if (pkPrevious && pkPrevious->IsDerived(StateRaceLiveSendGame::TYPE))
    {
        // The pointer is borrowed and its messages, ranks, names and times are read again on later
        // pages, so that state has to stay alive and unchanged while this one is current.
        mpSendGame = static_cast<StateRaceLiveSendGame*>(pkPrevious);
        // The extra one is page 0. Two messages give a count of 3: page 0 is the result, pages 1
        // and 2 are the messages, and page 3, equal to the count, is the ranking.
        mPageCount = static_cast<int>(mpSendGame->GetMessages().size()) + 1;
    }
    else
    {
        // The state object is reused, so a pointer from an earlier online race must go, or
        // ShowPage would show that ranking after a training race.
        mpSendGame = nullptr;
        mPageCount = 1;
    }
    mPage = 0;
    ShowPage();
}

void StateRaceLiveFinished::Update(double)
{
    const RaceBike* pkPlayer = m_pkMode->GetPlayerBike();
    // The bike may roll on after the finish, and the scene is paused only when it has slowed down.
    // The test is limited to page 0 because ShowPage resumes the mode for the last page, and a
    // stopped bike would pause it again at once.
    if (mPage == 0 && !m_pkMode->IsPaused() && pkPlayer && pkPlayer->GetSpeed() <= STOPPED_SPEED)
        m_pkMode->Pause();
}

void StateRaceLiveFinished::HandleEvent(const Wm3::Event& rkEvent)
{
    // Only page 0 reacts to a bare key, since its prompt asks for one; the later pages advance
    // through their dialog buttons. The release is used up here and does not reach the base class.
    if (mPage == 0 && rkEvent.IsDerived(Wm3::KeyEvent::TYPE) &&
        static_cast<const Wm3::KeyEvent&>(rkEvent).IsReleased())
    {
        NextPage();
        return;
    }
    Wm3::ModeState::HandleEvent(rkEvent);
}

void StateRaceLiveFinished::NotifyElementAction(Wm3::GuiElement* pkElement)
{
    const Wm3::String kId = pkElement ? pkElement->GetID() : Wm3::String();
    if (kId == "okay" || kId == "next")
    {
        NextPage();
    }
    else if (kId == "game")
    {
        m_pkMode->SetState(m_pkMode->GetGameState());
    }
    else if (kId == "replay")
    {
        m_pkMode->CloseHuds();
        m_pkMode->SetState(m_pkMode->GetReplayState());
    }
    else if (kId == "restart")
    {
        m_pkMode->Restart();
    }
    else
    {
        Wm3::ModeState::NotifyElementAction(pkElement);
    }
}

void StateRaceLiveFinished::NotifyDeactivation()
{
    CloseDialogs();
}

void StateRaceLiveFinished::NextPage()
{
    // Pages run from 0 to mPageCount inclusive, so even a count of 1 has two pages. A call on page
    // mPageCount leaves for the menu.
    if (mPage < mPageCount)
    {
        if (mPage == 0)
            m_pkMode->SetCameraBike(nullptr);
        ++mPage;
        ShowPage();
        return;
    }
    m_pkMode->SetState(m_pkMode->GetGameState());
}

void StateRaceLiveFinished::CloseDialogs()
{
    // Only the dialogs of this state close, each once: a dialog of a page
    // is closed when the page changes, and only here.
    for (Wm3::GuiDialog*& rpkDialog : mDialogs)
        RaceLiveMode::CloseDialog(rpkDialog);
    mDialogs.clear();
}

void StateRaceLiveFinished::Keep(Wm3::GuiDialog* pkDialog)
{
    if (pkDialog)
        mDialogs.push_back(pkDialog);
}

void StateRaceLiveFinished::ShowResultHud(const char* acName, int iVertical, const Result& rkResult)
{
    Wm3::GuiSystem* pkGui = RaceLiveMode::GetGui();
    Wm3::GuiDialog* pkHud = pkGui ? pkGui->OpenHUD(acName, 0, 1, iVertical, 0.02f) : nullptr;
    if (!pkHud)
        return;
    Keep(pkHud);
    // The distance comes from the bike's own record for both bikes, whereas the ghost's time in
    // rkResult was read from its source record.
    const RaceData* pkOwn = rkResult.Bike ? rkResult.Bike->GetOwnRecord() : nullptr;
    const int iDistance = pkOwn ? pkOwn->m_iDistance : 0;
    pkHud->SetText("name", rkResult.Bike ? rkResult.Bike->GetPlayerName() : std::u16string());
    pkHud->SetText("time", RaceMode::FormatRaceTime(rkResult.Time, 3));
    pkHud->SetText("distance", iDistance, " m");
    pkHud->SetText("team", std::u16string());
    pkHud->SetText("speed", AverageSpeed(iDistance, rkResult.Time), " kmh");
}

void StateRaceLiveFinished::ShowPage()
{
    const int iCheckpoints = m_pkMode->GetCheckpoints().GetQuantity();
    const RaceBike* pkPlayer = m_pkMode->GetPlayerBike();
    const RaceBike* pkGhost = m_pkMode->GetGhostBike();
    // Both results are worked out on each page, because page 0 and the training table need the
    // same order of winner and second. The player is timed by its own record and the ghost by its
    // source record.
    Result kPlayer{pkPlayer, FinishTime(pkPlayer ? pkPlayer->GetOwnRecord() : nullptr, iCheckpoints), true};
    Result kGhost{pkGhost, FinishTime(pkGhost ? pkGhost->GetSourceRecord() : nullptr, iCheckpoints), false};
    Result kWinner = kPlayer;
    Result kSecond;
    const bool bSecond = pkGhost != nullptr;
    if (bSecond)
    {
        const bool bGhostWins = GhostWins(kPlayer.Time, kGhost.Time);
        kWinner = bGhostWins ? kGhost : kPlayer;
        kSecond = bGhostWins ? kPlayer : kGhost;
    }

    // The old page closes before anything new is opened, and ahead of the GUI test, so mDialogs
    // holds nothing but the current page's dialogs.
    CloseDialogs();
    Wm3::GuiSystem* pkGui = RaceLiveMode::GetGui();
    if (!pkGui)
        return;
    if (mPage == 0)
    {
        Wm3::LogInfo("result: winner %s %d ms, %s", kWinner.IsPlayer ? "player" : "ghost", kWinner.Time,
                     bSecond ? (std::string("second ") + (kSecond.IsPlayer ? "player " : "ghost ") +
                                std::to_string(kSecond.Time) + " ms")
                                   .c_str()
                             : "no second");
        ShowResultHud(kWinner.IsPlayer ? "ResultPlayer" : "ResultGhost", 0, kWinner);
        if (bSecond)
        {
            pkGui->SetTranslation("dialog_winner", "dialog_loser");
            ShowResultHud(kSecond.IsPlayer ? "ResultPlayer" : "ResultGhost", 2, kSecond);
        }
        pkGui->SetTranslation("monolog_message", "message_hitkey_finish");
        // The vertical argument is 1 here, between the winner's HUD at 0 and the second's at 2.
        Keep(pkGui->OpenHUD("monolog", 0, 1, 1, 0.02f));
        return;
    }
    if (mPage < mPageCount)
    {
        const std::vector<std::u16string>& rkMessages = mpSendGame->GetMessages();
        // Page 1 shows message 0. A page between 0 and mPageCount exists only when
        // NotifyActivation found a StateRaceLiveSendGame, so mpSendGame is not null here.
        pkGui->SetString("messagebox_message", rkMessages[static_cast<size_t>(mPage - 1)]);
        Keep(pkGui->OpenDialog("messagebox"));
        return;
    }
    Wm3::LogInfo("result page %d of %d: %s", mPage, mPageCount, mpSendGame ? "ranking" : "training");
    // This undoes the pause that Update set on page 0, so the scene runs again behind the last
    // page.
    m_pkMode->Resume();
    if (mpSendGame)
        ShowRanking();
    else
        ShowTrainingResult(kWinner, bSecond ? &kSecond : nullptr);
}

void StateRaceLiveFinished::ShowRanking()
{
    Wm3::GuiDialog* pkDialog = RaceLiveMode::GetGui()->OpenDialog("race_result");
    if (!pkDialog)
        return;
    pkDialog->SetPosition(1, 0, 0.05f);
    Keep(pkDialog);
    // All rows are blanked first, because the loop below writes only the rows that have an entry
    // and leaves gaps and unused rows alone.
    for (int iRow = 0; iRow < RANKING_ROWS; ++iRow)
    {
        for (const char* acName : {"rank", "name", "time"})
            pkDialog->SetText(RowId(acName, iRow).c_str(), std::u16string());
    }
    const std::vector<int>& rkRanks = mpSendGame->GetRanks();
    // Row numbers only rise, so the first one out of range can end the loop. Ranks, names and
    // times are parallel lists read with the same index, so names and times must be at least as
    // long as the ranks.
    const std::vector<int> kRows = RankingRows(rkRanks);
    for (size_t j = 0; j < kRows.size(); ++j)
    {
        // Rows past the last digit do not exist in the dialog.
        if (kRows[j] >= RANKING_ROWS)
            break;
        pkDialog->SetText(RowId("rank", kRows[j]).c_str(), rkRanks[j], "");
        pkDialog->SetText(RowId("name", kRows[j]).c_str(), mpSendGame->GetNames()[j]);
        const std::u16string kTime = RaceMode::FormatRaceTime(mpSendGame->GetTimes()[j], 3);
        pkDialog->SetText(RowId("time", kRows[j]).c_str(), kTime);
        Wm3::LogInfo(u"ranking row %d: %d %s %s", kRows[j], rkRanks[j], mpSendGame->GetNames()[j].c_str(), kTime.c_str());
    }
}

void StateRaceLiveFinished::ShowTrainingResult(const Result& rkWinner, const Result* pkSecond)
{
    Wm3::GuiDialog* pkDialog = RaceLiveMode::GetGui()->OpenDialog("race_result_train");
    if (!pkDialog)
        return;
    Keep(pkDialog);
    pkDialog->SetText("rank0", u"1");
    pkDialog->SetText("name0", rkWinner.Bike ? rkWinner.Bike->GetPlayerName() : std::u16string());
    pkDialog->SetText("time0", RaceMode::FormatRaceTime(rkWinner.Time, 3));
    if (pkSecond)
    {
        pkDialog->SetText("rank1", u"2");
        pkDialog->SetText("name1", pkSecond->Bike ? pkSecond->Bike->GetPlayerName() : std::u16string());
        pkDialog->SetText("time1", RaceMode::FormatRaceTime(pkSecond->Time, 3));
    }
    else
    {
        for (const char* acId : {"rank1", "name1", "time1"})
            pkDialog->SetText(acId, std::u16string());
    }
    // The two background images follow the order of the rows, so the player's image stays beside
    // the player's name whether that is row 0 or row 1. Without a ghost the player is first.
    const bool bPlayerFirst = rkWinner.IsPlayer;
    ShowImage(pkDialog, "img0", bPlayerFirst ? "nicknameback" : "ghostback");
    ShowImage(pkDialog, "img1", bPlayerFirst ? "ghostback" : "nicknameback");
}
