/*
 * Gives session answers their own Rtti below AnswerEvent, so that they differ from network answers
 * by type, not by data.
 */
#include "platform/arbor/event/SessionEvent.h"

#include <utility>

namespace Wm3 {

const Rtti SessionEvent::TYPE("Wm3.SessionEvent", &AnswerEvent::TYPE);

SessionEvent::SessionEvent(ClientRequest* pkRequest, int iErrorCode, std::u16string kErrorText)
    : AnswerEvent(pkRequest, iErrorCode, std::move(kErrorText))
{
}

const Rtti& SessionEvent::GetType() const
{
    return TYPE;
}

}  // namespace Wm3
