#pragma once

#include "bx/menu/StateMenuMode.h"

struct AnswerBox;

namespace Wm3 {
class ClientCommand;
}  // namespace Wm3

// What the qualifying and the tournament sign-in share: the waiting box
// "networkbox", the start command sent through the session with the active
// profile's log-in, the answer's box, the admission kept in the profile file
// (every answer but a success clears it, so that a refused player goes
// through the login next time), and the boxes' buttons: "cancel" drops the
// request and returns to the play menu, "retry" enters the state again (a
// new log-in and request), "okay" is the sign-in's own.
class StateMenuOnlineStart : public StateMenuMode
{
public:
    // The answer to the start command (a SessionEvent); other events go to
    // the base.
    void HandleEvent(const Wm3::Event& rkEvent) override;
    void NotifyElementAction(Wm3::GuiElement* pkElement) override;

protected:
    // acCommand is the start command, acMessageKey the waiting box's text;
    // bCentred places the boxes in the middle of the screen.
    StateMenuOnlineStart(MenuMode* pkMode, const char* acCommand, const char* acMessageKey, bool bCentred);

    // Opens the waiting box, logs the session in with the language and sends
    // the start command for this state.
    void SendStart(const char* acLanguage);
    // The box of a successful answer from its start command's columns
    // (pkStart null when the answer lacks the command).
    virtual void ReadAnswer(const Wm3::ClientCommand* pkStart, AnswerBox& rkBox) = 0;
    // The message box's "okay" after the answer.
    virtual void Okay() = 0;

private:
    const char* mCommand;
    const char* mMessageKey;
    bool mCentred;
};
