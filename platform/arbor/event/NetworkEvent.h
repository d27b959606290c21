#pragma once

#include "platform/arbor/event/AnswerEvent.h"

namespace Wm3 {

// The answer to a request sent through the engine's network object (not
// through the session).
class NetworkEvent : public AnswerEvent
{
public:
    static const Rtti TYPE;

    NetworkEvent(ClientRequest* pkRequest, int iErrorCode, std::u16string kErrorText);

    const Rtti& GetType() const override;
};

}  // namespace Wm3
