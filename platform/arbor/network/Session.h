#pragma once

#include <map>
#include <string>
#include <vector>

namespace Wm3 {

class ClientRequest;
class Mode;
class ModeState;
class Network;

// The player's session with the game server: the log-in data given with
// Connect and the session values the server sets in its answers (its
// session id among them), sent with every request that goes through the
// session. While the session holds no session id, its requests carry the
// log-in and the server opens a session; an answer that clears the id (the
// server forgot the session) makes the next request log in again.
//
// The log-in carries the password hash: it goes into the request body only,
// never into a log line.
class Session
{
public:
    // The name of the session value that holds the server's session id.
    static constexpr const char* SESSION_ID = "sessionid";

    // Requests go through pkNetwork, or the engine system's network when
    // null. The network must outlive the session.
    explicit Session(Network* pkNetwork = nullptr);
    // Drops the session's pending requests: none of them is answered.
    virtual ~Session();

    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // The log-in data for the next requests. Data other than the current
    // data starts a new session (the session values are dropped).
    void Connect(int iEdition, const char* acLanguage, const std::u16string& rkNickname, const char* acPasswordHash,
                 const char* acText, const char* acClientHash);

    // Sends CreateSessionRequest(pkRequest) with the session's lines for
    // pkState of pkMode; the answer comes as a SessionEvent to that state,
    // after HandleSessionResponse. False, with an error line, without a
    // request or a network, or before the first Connect.
    bool Send(ClientRequest* pkRequest, Mode* pkMode, ModeState* pkState);

    void RemoveSessionParameter(const char* acName);
    // The session value, or the empty text.
    std::string GetSessionParameter(const char* acName) const;

    // Called for a request going out through the session after its sender
    // added its commands; the request to send. The base sends it as it is.
    virtual ClientRequest* CreateSessionRequest(ClientRequest* pkRequest);

    // Called for every answer to a request of the session before its event
    // is handed on. The base keeps the session values the answer sets.
    virtual void HandleSessionResponse(ClientRequest* pkRequest);

private:
    std::vector<std::string> GetSessionLines() const;

    Network* m_pkNetwork;
    bool m_bConnected;
    std::vector<std::string> m_kLogin;  // edition, language, nickname (UTF-8), password hash, text, client hash
    std::map<std::string, std::string> m_kValues;
};

}  // namespace Wm3
