#pragma once

#include "bx/race/StateRaceValidationMode.h"
#include "platform/arbor/network/ClientRequest.h"
#include "platform/wm3/object/Pointer.h"

#include <string>


// Reports one verdict to the game server ("setcheckedgame"); whatever the
// answer, the mode goes on with its next job.
class StateRaceSetChecked : public StateRaceValidationMode
{
public:
    static const Wm3::Rtti TYPE;

    StateRaceSetChecked(RaceValidationMode* pkMode, std::u16string kNick, int iLevel, std::u16string kComment);

    const Wm3::Rtti& GetType() const override;

    void NotifyActivation(Wm3::ModeState* pkPrevious) override;
    void HandleEvent(const Wm3::Event& rkEvent) override;

    const std::u16string& GetNick() const { return mNick; }
    int GetLevel() const { return mLevel; }
    const std::u16string& GetComment() const { return mComment; }

private:
    Wm3::Pointer<Wm3::ClientRequest> mpRequest;
    std::u16string mNick;
    int mLevel;
    std::u16string mComment;
};
