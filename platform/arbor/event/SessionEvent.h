#pragma once

#include "platform/arbor/event/AnswerEvent.h"

namespace Wm3 {

// The answer to a request sent through the session, delivered to the state
// that sent it.
class SessionEvent : public AnswerEvent
{
public:
    static const Rtti TYPE;

    SessionEvent(ClientRequest* pkRequest, int iErrorCode, std::u16string kErrorText);

    const Rtti& GetType() const override;
};

}  // namespace Wm3
