/*
 * Turns checkpoint events into a popup that first counts and then fixes the gap between player and
 * ghost. OnCheckpoint picks the leader from the recorded times and opens the dialog; a second
 * event with the same number writes the final text and clears both bike pointers, which stops the
 * counting in Update. Update runs between events and closes the popup by race time.
 */
#include "bx/race/RaceCheckpointRanking.h"

#include "bx/race/RaceBike.h"
#include "bx/race/RaceTimeText.h"
#include "platform/arbor/gui/GuiDialog.h"
#include "platform/arbor/gui/GuiSystem.h"

#include <string>

namespace {

int CheckpointsPassed(const RaceBike* pkBike)
{
    return pkBike ? pkBike->GetOwnRecord()->m_kCheckpointTimes.GetQuantity() : 0;
}

}  // namespace

RaceCheckpointRanking::RaceCheckpointRanking(Style eStyle) : m_eStyle(eStyle), mpRankingPopup(nullptr)
{
    Reset();
}

void RaceCheckpointRanking::Reset()
{
    mLastCheckpointTime = 0;
    // Below every index, so checkpoint 0 counts as new and not as a repeat.
    mMaxCheckpoint = -1;
    mpLeader = nullptr;
    mpFollower = nullptr;
    mPlayerLeads = true;
}

void RaceCheckpointRanking::OnCheckpoint(Wm3::GuiSystem* pkGui, int iCheckpoint, RaceBike* pkPlayer,
                                         RaceBike* pkGhost, int iPlayerTime)
{
    // An equal number gets through, since the second bike's event repeats it.
    if (iCheckpoint < mMaxCheckpoint || !pkPlayer)
        return;
    // With two recorded times, checkpoint 1 is passed and checkpoint 2 is not, so the comparison
    // below reads no time that is not yet recorded.
    const bool bGhostPassed = pkGhost && iCheckpoint < CheckpointsPassed(pkGhost);
    const bool bPlayerPassed = iCheckpoint < CheckpointsPassed(pkPlayer);
    bool bPlayerLeads = true;
    if (bGhostPassed && bPlayerPassed)
        bPlayerLeads = pkPlayer->GetCheckpointTime(iCheckpoint) < pkGhost->GetCheckpointTime(iCheckpoint);
    else if (bGhostPassed)
        bPlayerLeads = false;
    mPlayerLeads = bPlayerLeads;
    mpLeader = bPlayerLeads ? pkPlayer : pkGhost;
    mpFollower = bPlayerLeads ? pkGhost : pkPlayer;
    const char* acPopup = bPlayerLeads ? "Ranking_First" : "Ranking_Second";

    if (pkGui && !pkGui->IsOpen(mpRankingPopup))
        mpRankingPopup = nullptr;
    if (pkGui && !mpRankingPopup && pkGhost)
    {
        if (m_eStyle == LIVE)
        {
            pkGui->SetString((std::string(acPopup) + "_time").c_str(), u"");
            mpRankingPopup = pkGui->OpenHUD(acPopup, 0, 2, 2, 0.0f);
        }
        else
        {
            mpRankingPopup = pkGui->OpenHUD(acPopup, 0, 2, 2, 0.0f);
            if (mpRankingPopup)
                mpRankingPopup->SetText("time", u"");
        }
    }

    if (iCheckpoint == mMaxCheckpoint)
    {
        // The second bike has passed: the final difference.
        if (mpLeader && mpFollower && mpRankingPopup)
            mpRankingPopup->SetText("time", FormatTimeDifference(pkPlayer->GetCheckpointTime(iCheckpoint) -
                                                                 pkGhost->GetCheckpointTime(iCheckpoint)));
        mpLeader = nullptr;
        mpFollower = nullptr;
    }
    // Set only after the test above, which would otherwise take a first event for a second one.
    mMaxCheckpoint = iCheckpoint;
    mLastCheckpointTime = iPlayerTime;
}

void RaceCheckpointRanking::Update(Wm3::GuiSystem* pkGui, RaceBike* pkPlayer, int iShownTime)
{
    if (pkGui && !pkGui->IsOpen(mpRankingPopup))
        mpRankingPopup = nullptr;
    if (mpRankingPopup && mpLeader && mpFollower)
    {
        const int iItem = mpLeader->GetCheckpointTime(mMaxCheckpoint);
        const bool bPlayerLeads = mpLeader == pkPlayer;
        // A leading player at 60000 with 60400 shown gives -400, a leading ghost gives 400: the
        // same signs as the final difference.
        mpRankingPopup->SetText("time", FormatTimeDifference(bPlayerLeads ? iItem - iShownTime
                                                                          : iShownTime - iItem));
    }
    // After a checkpoint at 5000 the popup lasts through 15000 and closes at the first later time.
    if (mLastCheckpointTime + POPUP_TIME < iShownTime)
        ClosePopup(pkGui);
}

void RaceCheckpointRanking::ClosePopup(Wm3::GuiSystem* pkGui)
{
    if (pkGui && mpRankingPopup)
        pkGui->CloseDialog(mpRankingPopup, 0);
    mpRankingPopup = nullptr;
}
