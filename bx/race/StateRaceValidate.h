#pragma once

#include "base/core/String.h"
#include "bx/race/StateRaceValidationMode.h"

#include <string>

class RaceBike;

// One submitted ride to check: its ride text is decoded and, when it is a
// ride of the mode's race type with the submitted credit, replayed on the
// track until the replay bike stops; the verdict goes to
// RaceValidationMode::Judge.
class StateRaceValidate : public StateRaceValidationMode
{
public:
    static const Wm3::Rtti TYPE;

    StateRaceValidate(RaceValidationMode* pkMode, std::u16string kNick, int iTime, int iCredit,
                      Wm3::String kRideText);

    const Wm3::Rtti& GetType() const override;

    void NotifyActivation(Wm3::ModeState* pkPrevious) override;
    // A RaceStoppedEvent of the replay bike gives the verdict.
    void HandleEvent(const Wm3::Event& rkEvent) override;

    const std::u16string& GetNick() const { return mNick; }

private:
    std::u16string mNick;
    int mTime;
    int mCredit;
    Wm3::String mRideText;
    RaceBike* m_pkBike;
};
