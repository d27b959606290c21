#pragma once

#include "bx/menu/StateMenuOnlineStart.h"

// The sign-in for a tournament race (StateMenuOnlineStart.h): the session,
// logged in with the language "de", sends "starttournamentmode". An answer
// of 9 columns or more whose column 1 is above 0 names the tournament
// (column 8) and its track (column 6); when the player may race (column 3
// not 0, column 4 0) the message box's "okay" starts that tournament race,
// otherwise the answer's text shows in "networkbox". An answer without those
// columns shows as a network error.
class StateMenuStartTournament : public StateMenuOnlineStart
{
public:
    static const Wm3::Rtti TYPE;

    explicit StateMenuStartTournament(MenuMode* pkMode);

    const Wm3::Rtti& GetType() const override;
    // Forgets the race of an earlier answer, then signs in.
    void NotifyActivation(Wm3::ModeState* pkPrevious) override;

    // The track and tournament of this activation's admitting answer; -1
    // before one.
    int GetTrackId() const { return mTrackId; }
    int GetTournamentId() const { return mTournamentId; }

    // The language the tournament sign-in names, whatever the game's.
    static constexpr const char* LANGUAGE = "de";

protected:
    void ReadAnswer(const Wm3::ClientCommand* pkStart, AnswerBox& rkBox) override;
    // The tournament race when an answer named one, else the play menu.
    void Okay() override;

private:
    int mTrackId;
    int mTournamentId;
};
