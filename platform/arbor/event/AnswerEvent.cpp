/*
 * Gives answer events their run-time type, a child of Event::TYPE, and stores the request pointer
 * without taking ownership.
 */
#include "platform/arbor/event/AnswerEvent.h"

#include <utility>

namespace Wm3 {

const Rtti AnswerEvent::TYPE("Wm3.AnswerEvent", &Event::TYPE);

AnswerEvent::AnswerEvent(ClientRequest* pkRequest, int iErrorCode, std::u16string kErrorText)
    : m_pkRequest(pkRequest), m_iErrorCode(iErrorCode), m_kErrorText(std::move(kErrorText))
{
}

const Rtti& AnswerEvent::GetType() const
{
    return TYPE;
}

}  // namespace Wm3
