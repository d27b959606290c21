#pragma once

class RaceBike;

namespace Wm3 {
class GuiDialog;
class GuiSystem;
}  // namespace Wm3

// The checkpoint ranking popup that compares the player with the ghost, as
// the live race and the replay show it. At each checkpoint either bike
// passes first, the popup "Ranking_First" (the player leads; a tie goes to
// the ghost) or "Ranking_Second" opens, its "time" counting the gap while
// only the leader has passed; when the other passes, it shows the final
// difference (player's time minus ghost's: negative means the player is
// ahead). The popup closes once the race time is more than 10 s past the
// latest checkpoint. Without a ghost no popup opens.
class RaceCheckpointRanking
{
public:
    // How the popup opens: the live race keeps the popup's text in the GUI
    // system before opening it, the replay sets it on the opened popup.
    enum Style
    {
        LIVE,
        REPLAY
    };

    // How long (ms of race time) the popup stays after the latest checkpoint.
    static constexpr int POPUP_TIME = 10000;

    explicit RaceCheckpointRanking(Style eStyle);

    // No comparison, no checkpoint seen; the popup (if open) stays.
    void Reset();

    // A checkpoint event of either bike: iPlayerTime is the player's own race
    // time now (ms). Events below the highest checkpoint seen are ignored.
    void OnCheckpoint(Wm3::GuiSystem* pkGui, int iCheckpoint, RaceBike* pkPlayer, RaceBike* pkGhost,
                      int iPlayerTime);

    // Each frame, with the time shown (ms): the running gap while only the
    // leader has passed; the popup closes 10 s after the latest checkpoint.
    void Update(Wm3::GuiSystem* pkGui, RaceBike* pkPlayer, int iShownTime);

    // Closes the popup when open.
    void ClosePopup(Wm3::GuiSystem* pkGui);

    Wm3::GuiDialog* GetPopup() const { return mpRankingPopup; }
    RaceBike* GetLeader() const { return mpLeader; }
    RaceBike* GetFollower() const { return mpFollower; }
    bool PlayerLeads() const { return mPlayerLeads; }
    int GetMaxCheckpoint() const { return mMaxCheckpoint; }
    int GetLastCheckpointTime() const { return mLastCheckpointTime; }

private:
    Style m_eStyle;
    Wm3::GuiDialog* mpRankingPopup;
    int mLastCheckpointTime;
    int mMaxCheckpoint;
    RaceBike* mpLeader;
    RaceBike* mpFollower;
    bool mPlayerLeads;
};
