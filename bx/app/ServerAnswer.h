#pragma once

#include "bx/app/AnswerBox.h"

namespace Wm3 {
class Event;
}  // namespace Wm3

// The handling every menu and race state gives a game server's answer
// before it reads its own columns.
class ServerAnswer
{
public:
    enum Outcome
    {
        NOT_AN_ANSWER,  // no SessionEvent: the state's base handles the event
        SUCCESS,        // the state reads its commands' columns
        SHOWN,          // a box was shown (BX::ShowAnswerBox)
        NOTHING         // nothing to report: no box, no change
    };

    // By the event: a failed exchange shows the network box with the
    // event's text; else by the request's GetError: 0 SUCCESS, 1 the retry
    // box, 2 the network box with the server's message or error name, 3 the
    // network box with "message_network_error", 4 NOTHING, any other the
    // message box as it stands. rkBox is the box shown.
    static Outcome Handle(const Wm3::Event& rkEvent, AnswerBox& rkBox);

    // The network box with "message_network_error": what a state shows when
    // the columns it needs are missing.
    static AnswerBox NetworkErrorBox();
};
