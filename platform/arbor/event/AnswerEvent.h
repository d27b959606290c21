#pragma once

#include "platform/arbor/event/Event.h"

#include <string>

namespace Wm3 {

class ClientRequest;

// The answer to a request sent to the game server: the request (with its
// commands' response columns), the connection's error code (0: the exchange
// worked) and a wide error text. The engine owns the request and keeps it
// alive while the event is handled; receivers must not keep the pointer.
// NetworkEvent and SessionEvent are the two kinds; neither derives from the
// other, so a receiver's IsDerived test picks exactly one.
class AnswerEvent : public Event
{
public:
    static const Rtti TYPE;

    const Rtti& GetType() const override;

    ClientRequest* GetRequest() const { return m_pkRequest; }
    int GetErrorCode() const { return m_iErrorCode; }
    const std::u16string& GetErrorText() const { return m_kErrorText; }

protected:
    AnswerEvent(ClientRequest* pkRequest, int iErrorCode, std::u16string kErrorText);

private:
    ClientRequest* m_pkRequest;
    int m_iErrorCode;
    std::u16string m_kErrorText;
};

}  // namespace Wm3
