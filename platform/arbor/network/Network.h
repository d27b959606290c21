#pragma once

#include "platform/wm3/object/Pointer.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Wm3 {

class ArkApplication;
class ClientRequest;
class HttpWorker;
class Mode;
class ModeState;
class Session;

// The engine's connection to the game server. Send hands a request to the
// worker thread (HttpWorker.h) as an HTTP/1.0 POST to the configured server
// and path, in the protocol of docs/game-server-protocol.md; Update, on the
// engine's thread once per frame, turns the finished exchanges into answer
// events and hands them to the application's HandleEvent:
// - a request sent with Send gives a NetworkEvent;
// - a request sent through a Session gives the session's
//   HandleSessionResponse, then a SessionEvent.
// An answer is handed on only while its target is current: the mode given at
// Send is alive and the application's current mode, and the state given is
// still in the activation it was in at Send (ModeState::GetActivationToken).
// Otherwise it is dropped with a log line. A null mode means any.
//
// The event's error code is 0 when the exchange worked, else the transfer's
// libcurl code (below 100: no connection, a time-out, a connection dropped,
// an answer too long) or the HTTP status other than 200.
class Network
{
public:
    // Milliseconds an exchange may take in all, by default.
    static constexpr int DEFAULT_TIMEOUT = 15000;

    Network();
    // Aborts every exchange; no answer comes any more.
    ~Network();

    Network(const Network&) = delete;
    Network& operator=(const Network&) = delete;

    // Where requests go: http://acHost:iPort acPath.
    void SetServer(const char* acHost, int iPort, const char* acPath);
    const std::string& GetUrl() const { return m_kUrl; }
    void SetTimeout(int iMilliseconds);
    int GetTimeout() const { return m_iTimeout; }

    // Sends pkRequest (taking a reference) for pkState of pkMode; the answer
    // comes as a NetworkEvent. False, with an error line, for a null request.
    bool Send(ClientRequest* pkRequest, Mode* pkMode, ModeState* pkState);

    // Drops every pending request: none of them is answered.
    void Cancel();

    // Hands the answers that came in since the last call to pkApplication
    // (null: they are dropped), in the order they came.
    void Update(ArkApplication* pkApplication);

    // Waits up to iMilliseconds for an answer to be waiting for Update (for
    // tools and tests that run no frames); true when one is.
    bool WaitForAnswer(int iMilliseconds);

    int GetPendingQuantity() const { return static_cast<int>(m_kPending.size()); }

    // For Session: sends pkRequest with the session's lines before its
    // commands; ForgetSession drops the session's pending requests.
    bool SendForSession(Session* pkSession, ClientRequest* pkRequest, Mode* pkMode, ModeState* pkState,
                        const std::vector<std::string>& rkSessionLines);
    void ForgetSession(const Session* pkSession);

private:
    struct Pending;
    bool Start(Session* pkSession, ClientRequest* pkRequest, Mode* pkMode, ModeState* pkState,
               const std::vector<std::string>& rkSessionLines);
    static bool IsTargetCurrent(const Pending& rkPending, ArkApplication* pkApplication);

    std::string m_kUrl;
    int m_iTimeout;
    unsigned int m_uiNextId;
    std::map<unsigned int, std::unique_ptr<Pending>> m_kPending;
    std::unique_ptr<HttpWorker> m_pkWorker;
};

}  // namespace Wm3
