/*
 * Holds the log-in data and the values the server has set, and puts them ahead of the commands of
 * each request sent. Connect only stores the log-in and must come before Send; GetSessionLines
 * writes the lines on the way out, and HandleSessionResponse merges the answer's values on the way
 * back. The log-in line goes along as long as no SESSION_ID value is held.
 */
#include "platform/arbor/network/Session.h"

#include "base/log/Log.h"
#include "base/text/TextConversion.h"
#include "platform/arbor/app/ArkSystem.h"
#include "platform/arbor/network/ClientRequest.h"
#include "platform/arbor/network/Network.h"
#include "platform/arbor/network/WireText.h"

namespace Wm3 {

// Without a network argument the system's own is used; if there is none either, the pointer stays
// null and Send refuses.
Session::Session(Network* pkNetwork)
    : m_pkNetwork(pkNetwork ? pkNetwork : (ArkSystem::mpSystem ? ArkSystem::mpSystem->GetNetwork() : nullptr)),
      m_bConnected(false)
{
}

Session::~Session()
{
    // Pending requests point back at this session, so they must be dropped before it goes.
    if (m_pkNetwork)
        m_pkNetwork->ForgetSession(this);
}

void Session::Connect(int iEdition, const char* acLanguage, const std::u16string& rkNickname,
                      const char* acPasswordHash, const char* acText, const char* acClientHash)
{
    String kNickname;
    Utf16ToUtf8(kNickname, rkNickname.c_str());
    std::vector<std::string> kLogin = {std::to_string(iEdition),
                                       acLanguage ? acLanguage : "",
                                       std::string(static_cast<const char*>(kNickname), kNickname.GetLength()),
                                       acPasswordHash ? acPasswordHash : "",
                                       acText ? acText : "",
                                       acClientHash ? acClientHash : ""};
    // Connecting again with the same data keeps the current values. If one field differs, such as
    // the language, they are cleared, SESSION_ID among them, and the next request logs in anew.
    if (!m_bConnected || kLogin != m_kLogin)
    {
        m_kValues.clear();
        m_kLogin = std::move(kLogin);
        m_bConnected = true;
    }
}

bool Session::Send(ClientRequest* pkRequest, Mode* pkMode, ModeState* pkState)
{
    if (!pkRequest || !m_pkNetwork || !m_bConnected)
    {
        LogError("the session cannot send %s: %s", pkRequest ? pkRequest->GetCommandNames().c_str() : "nothing",
                 !pkRequest ? "no request" : !m_pkNetwork ? "no network" : "not connected");
        return false;
    }
    ClientRequest* pkSessionRequest = CreateSessionRequest(pkRequest);
    // A null from CreateSessionRequest falls back to the caller's request.
    return m_pkNetwork->SendForSession(this, pkSessionRequest ? pkSessionRequest : pkRequest, pkMode, pkState,
                                       GetSessionLines());
}

void Session::RemoveSessionParameter(const char* acName)
{
    // Removing SESSION_ID this way makes the next request carry the log-in line again.
    m_kValues.erase(acName ? acName : "");
}

std::string Session::GetSessionParameter(const char* acName) const
{
    const auto kIt = m_kValues.find(acName ? acName : "");
    return kIt == m_kValues.end() ? std::string() : kIt->second;
}

ClientRequest* Session::CreateSessionRequest(ClientRequest* pkRequest)
{
    return pkRequest;
}

void Session::HandleSessionResponse(ClientRequest* pkRequest)
{
    if (!pkRequest)
        return;
    // Values the answer does not name stay. Holding a=1 and b=2, an answer with an empty a and c=3
    // leaves b=2 and c=3.
    for (const auto& rkValue : pkRequest->GetAnswerSessionValues())
    {
        if (rkValue.second.empty())
            m_kValues.erase(rkValue.first);
        else
            m_kValues[rkValue.first] = rkValue.second;
    }
}

std::vector<std::string> Session::GetSessionLines() const
{
    std::vector<std::string> kLines;
    for (const auto& rkValue : m_kValues)
        kLines.push_back(JoinLine({"session", rkValue.first, rkValue.second}));
    // Several requests sent before the first answer each carry the log-in, since the id arrives
    // only with an answer.
    if (m_kValues.find(SESSION_ID) == m_kValues.end())
    {
        std::vector<std::string> kFields = {"login"};
        kFields.insert(kFields.end(), m_kLogin.begin(), m_kLogin.end());
        kLines.push_back(JoinLine(kFields));
    }
    return kLines;
}

}  // namespace Wm3
