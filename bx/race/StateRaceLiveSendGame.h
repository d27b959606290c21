#pragma once

#include "bx/race/LiveRaceRequests.h"
#include "platform/arbor/mode/ModeState.h"

#include <string>
#include <vector>

class RaceLiveMode;

namespace Wm3 {
class GuiDialog;
}

// Sends the finished online ride and asks, in the same request, for a new
// game, the ranking and a ghost; then the result pages with the server's
// messages and the ranking. "retry" sends the same ride again (as it was at
// the finish), "cancel" gives it up for the pre-race menu.
class StateRaceLiveSendGame : public Wm3::ModeState
{
public:
    static const Wm3::Rtti TYPE;

    explicit StateRaceLiveSendGame(RaceLiveMode* pkMode);

    const Wm3::Rtti& GetType() const override;
    // Coming from the race, the ride is taken as it stands at its finish;
    // entered again (retry), that ride is sent again.
    void NotifyActivation(Wm3::ModeState* pkPrevious) override;
    void HandleEvent(const Wm3::Event& rkEvent) override;
    void NotifyElementAction(Wm3::GuiElement* pkElement) override;
    void NotifyDeactivation() override;

    const std::vector<std::u16string>& GetMessages() const { return mMessages; }
    const std::vector<int>& GetRanks() const { return mRanks; }
    const std::vector<std::u16string>& GetNames() const { return mNames; }
    const std::vector<int>& GetTimes() const { return mTimes; }

private:
    RaceLiveMode* m_pkMode;
    Wm3::GuiDialog* m_pkBox;  // the waiting box
    LiveRaceRequests::SentRide m_kRide;
    bool m_bHasRide;
    std::vector<std::u16string> mMessages;
    std::vector<int> mRanks;
    std::vector<std::u16string> mNames;
    std::vector<int> mTimes;
};
