#pragma once

#include "bx/menu/StateMenuOnlineStart.h"

// The sign-in for a qualifying race (StateMenuOnlineStart.h): the session,
// logged in with the game's language, sends "startqualifyingmode"; the
// server's welcome (its first column, and its second after a blank) shows in
// the message box, whose "okay" leads to the track selection.
class StateMenuStartQualifying : public StateMenuOnlineStart
{
public:
    static const Wm3::Rtti TYPE;

    explicit StateMenuStartQualifying(MenuMode* pkMode);

    const Wm3::Rtti& GetType() const override;
    void NotifyActivation(Wm3::ModeState* pkPrevious) override;

protected:
    void ReadAnswer(const Wm3::ClientCommand* pkStart, AnswerBox& rkBox) override;
    // The track selection for an admitted player, else the play menu.
    void Okay() override;
};
