/*
 * Runs one HTTP request as a state machine that its owner drives by calling Poll until it returns
 * true. The connection's worker does the socket work; Poll looks at its state and answers with the
 * next order: connect, send, copy the early bytes, take the answer. The connection outlives the
 * transfer in a process-wide pointer that has no lock here, so transfers belong on one thread. The
 * destructor disconnects whatever connection is shared at that moment, so one transfer must be
 * gone before the next is made.
 */
#include "updater/http/Transfer.h"

#include "platform/os/Clock.h"
#include "updater/http/HTTPConnection.h"
#include "updater/http/HttpRequest.h"
#include "updater/http/HttpTimings.h"

#include <cstring>

namespace {

HTTPConnection* s_pkSharedConnection = nullptr;

}  // namespace

// Wrapping does no harm to differences in unsigned arithmetic: from 0xFFFFFFF0 to 0x10 is still 32
// ms.
std::uint32_t GetTickCount()
{
    return static_cast<std::uint32_t>(Os::MonotonicMilliseconds());
}

HTTPConnection* GetSharedConnection()
{
    return s_pkSharedConnection;
}

void DropSharedConnection()
{
    HTTPConnection::destroyConnection(s_pkSharedConnection);
    // The worker deletes the connection later on its own, so the pointer must not be used again.
    s_pkSharedConnection = nullptr;
}

// The last poll is set one tick past the creation, so the elapsed time reads 1 and not 0 before
// the first Poll. This relies on the creation tick being declared first, as members are
// initialized in that order.
Transfer::Transfer(const std::string& host, int port, const std::string& path, const std::string& postBody,
                   const std::string& proxyHost, int proxyPort)
    : m_kHost(host), m_iPort(port), m_kPath(path), m_kPostBody(postBody), m_uiCreationTick(GetTickCount()),
      m_uiLastPollTick(m_uiCreationTick + 1)
{
    HTTPConnection* shared = s_pkSharedConnection;
    // Hosts are compared as plain text, so a name that differs only in case makes a new
    // connection.
    if (shared && shared->GetHost() == host && shared->GetPort() == port && shared->GetConnectHost() == proxyHost &&
        shared->GetConnectPort() == proxyPort)
        return;
    DropSharedConnection();
    s_pkSharedConnection = HTTPConnection::createConnection(host, port, proxyHost, proxyPort);
}

Transfer::~Transfer()
{
    if (HTTPConnection* shared = s_pkSharedConnection)
    {
        shared->StopReceiving();
        shared->disconnect();
        // The connection stays shared, so an error left pending would be reported by the next
        // transfer as its own.
        std::string dropped;
        shared->TakeErrorText(dropped);
    }
}

bool Transfer::HasNoConnection() const
{
    return !s_pkSharedConnection || s_pkSharedConnection->GetState() == Connection::StateOffline;
}

const char* Transfer::GetData() const
{
    return m_pkAnswer ? m_pkAnswer.get() : "";
}

const char* Transfer::GetBody() const
{
    return m_pkBody;
}

long long Transfer::GetReceivedBytes() const
{
    if (m_pkBody)
        return m_iContentLength;
    const long long sofar = s_pkSharedConnection ? static_cast<long long>(s_pkSharedConnection->GetReceivedCount()) : 0;
    // The header length is 0 until the header is complete, so header bytes count at first; with
    // 5019 bytes received and a 19-byte header the result is 5000.
    return sofar - static_cast<long long>(m_kHeader.m_uiLength);
}

std::string Transfer::GetErrorText() const
{
    std::string text;
    if (s_pkSharedConnection && s_pkSharedConnection->TakeErrorText(text))
        return text;
    return "an unspecified error occured.";
}

void Transfer::ReadHeader(const char* text, std::size_t length)
{
    m_bHeaderRead = ReadHttpAnswerHeader(text, length, m_kHeader);
    if (m_bHeaderRead && m_kHeader.m_iContentLength >= 0)
        m_iContentLength = m_kHeader.m_iContentLength;
}

void Transfer::TakeAnswer(HTTPConnection& connection)
{
    std::size_t length = 0;
    connection.receive(m_pkAnswer, length);
    // Set even for an empty answer, since Poll needs it to report the end.
    m_bAnswerTaken = true;
    m_iAnswerLength = static_cast<long long>(length);
    if (!m_pkAnswer || length == 0)
        return;
    if (!m_bHeaderRead)
        ReadHeader(m_pkAnswer.get(), length);
    if (!m_bHeaderRead)
    {
        // No header end: the whole answer is the body.
        m_pkBody = m_pkAnswer.get();
        m_iContentLength = m_iAnswerLength;
        m_kHeader.m_uiLength = 0;
        return;
    }
    const std::size_t bodyStart = m_kHeader.m_uiLength;
    const long long available = static_cast<long long>(length - bodyStart);
    // The answer text ends behind the header's last line.
    m_pkAnswer[bodyStart - 2] = 0;
    if (m_kHeader.m_bBadContentLength || (m_kHeader.m_iContentLength >= 0 && m_kHeader.m_iContentLength != available))
    {
        // The body stays null here, which is how a caller sees the mismatch. With 1000 announced
        // and 600 received the length becomes 600, with 1200 received 1000, and with a malformed
        // value 0.
        m_iContentLength = std::min(available, std::max(m_kHeader.m_iContentLength, 0LL));
        return;
    }
    m_iContentLength = available;
    m_pkBody = m_pkAnswer.get() + bodyStart;
}

bool Transfer::Poll()
{
    m_uiLastPollTick = GetTickCount();
    HTTPConnection* connection = s_pkSharedConnection;
    // Whole seconds are compared, so a limit of 30 ends the wait from 31000 ms on. Once connected,
    // this limit no longer applies.
    if (!connection || (m_bWaitingForConnection && (m_uiLastPollTick - m_uiCreationTick) / 1000 >
                                                       static_cast<std::uint32_t>(GetHttpTimings().m_iConnectSeconds)))
        return true;

    switch (connection->GetState())
    {
    case Connection::StateOffline:
    case Connection::StateIdle:
        if (!m_bConnectRequested)
        {
            m_bConnectRequested = true;
            connection->connect();
            return false;
        }
        // Offline or idle after the connect request means the work is over. A failed connect ends
        // here too: with no header read, the received count cannot be negative.
        return m_bAnswerTaken || GetReceivedBytes() >= 0;
    case Connection::StateConnecting:
        return false;
    case Connection::StateConnected:
    {
        m_bWaitingForConnection = false;
        // Built only now because the connection itself says whether it goes through a proxy, and
        // that decides the form of the request line.
        const std::string request = BuildRequest(m_kHost, m_iPort, m_kPath, m_kPostBody, connection->IsViaProxy());
        connection->send(request.data(), request.size());
        return false;
    }
    case Connection::StateSending:
        m_bWaitingForConnection = false;
        return false;
    case Connection::StateReceiving:
        m_bWaitingForConnection = false;
        if (!m_bHeaderRead)
        {
            // The copy asked for in one poll is picked up in a later one, and asked for again
            // while the header is incomplete. This makes status and length known during a long
            // download.
            std::string copy;
            if (connection->TakeCopy(copy))
                ReadHeader(copy.data(), copy.size());
            if (!m_bHeaderRead)
                connection->RequestCopy();
        }
        return false;
    case Connection::StateAnswerReady:
        m_bWaitingForConnection = false;
        TakeAnswer(*connection);
        // The end is reported by a later poll, when the connection is offline or idle again.
        return false;
    default:
        return true;
    }
}
