#pragma once

#include "platform/arbor/mode/ModeState.h"

#include <string>
#include <vector>

class RaceBike;
class RaceLiveMode;
class StateRaceLiveSendGame;

namespace Wm3 {
class GuiDialog;
}

// The result pages after a finished race: page 0 the winner's (and the
// second's) result with a box that asks for a key; then, online, the
// server's messages one by one; last the ranking (online) or the training
// result. The page after the last is the pre-race menu.
class StateRaceLiveFinished : public Wm3::ModeState
{
public:
    static const Wm3::Rtti TYPE;

    // Rows of the ranking dialog ("rank0" ... "rank9").
    static constexpr int RANKING_ROWS = 10;
    // Below this speed (RaceBike::GetSpeed) the finished bike has stopped
    // and the scene freezes.
    static constexpr int STOPPED_SPEED = 100;

    explicit StateRaceLiveFinished(RaceLiveMode* pkMode);

    const Wm3::Rtti& GetType() const override;
    void NotifyActivation(Wm3::ModeState* pkPrevious) override;
    void Update(double dFrameTime) override;
    void HandleEvent(const Wm3::Event& rkEvent) override;
    void NotifyElementAction(Wm3::GuiElement* pkElement) override;
    void NotifyDeactivation() override;

    // The next page, or the pre-race menu after the last.
    void NextPage();
    int GetPage() const { return mPage; }
    int GetPageCount() const { return mPageCount; }

    // Who won, by the finish times of the player (tp) and the ghost (tg; 0
    // when it did not finish): the ghost wins a tie and loses without a
    // finish time.
    static bool GhostWins(int iPlayerTime, int iGhostTime);
    // The average speed in km/h of a ride of iDistance units (metres) in
    // iTime ms; 0 for no time.
    static int AverageSpeed(int iDistance, int iTime);
    // The ranking dialog's row of each entry: rows in list order, with one
    // empty row where the ranks jump. Rows from RANKING_ROWS on are not
    // shown.
    static std::vector<int> RankingRows(const std::vector<int>& rkRanks);

private:
    struct Result
    {
        const RaceBike* Bike = nullptr;
        int Time = 0;
        bool IsPlayer = true;
    };

    void ShowPage();
    void CloseDialogs();
    void ShowResultHud(const char* acName, int iVertical, const Result& rkResult);
    void ShowRanking();
    void ShowTrainingResult(const Result& rkWinner, const Result* pkSecond);
    void Keep(Wm3::GuiDialog* pkDialog);

    RaceLiveMode* m_pkMode;
    StateRaceLiveSendGame* mpSendGame;
    int mPage;
    int mPageCount;
    std::vector<Wm3::GuiDialog*> mDialogs;
};
