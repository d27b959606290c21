/*
 * Gives answers to network requests their own Rtti below AnswerEvent, which takes the request,
 * error code and text unchanged.
 */
#include "platform/arbor/event/NetworkEvent.h"

#include <utility>

namespace Wm3 {

const Rtti NetworkEvent::TYPE("Wm3.NetworkEvent", &AnswerEvent::TYPE);

NetworkEvent::NetworkEvent(ClientRequest* pkRequest, int iErrorCode, std::u16string kErrorText)
    : AnswerEvent(pkRequest, iErrorCode, std::move(kErrorText))
{
}

const Rtti& NetworkEvent::GetType() const
{
    return TYPE;
}

}  // namespace Wm3
