/*
 * Keeps a table of requests under way, keyed by id, and turns the worker's finished exchanges into
 * events. Start adds an entry and gives the worker the encoded body; Update finds the entry for
 * each result, lets the request read the answer, informs the session, and raises an event if the
 * target is still current. A result whose id has left m_kPending is ignored, which is how Cancel
 * and ForgetSession also drop answers that are already waiting.
 */
#include "platform/arbor/network/Network.h"

#include "base/log/Log.h"
#include "base/text/TextConversion.h"
#include "platform/arbor/app/ArkApplication.h"
#include "platform/arbor/event/NetworkEvent.h"
#include "platform/arbor/event/SessionEvent.h"
#include "platform/arbor/mode/Mode.h"
#include "platform/arbor/mode/ModeState.h"
#include "platform/arbor/network/ClientRequest.h"
#include "platform/arbor/network/HttpWorker.h"
#include "platform/arbor/network/Session.h"

namespace Wm3 {

namespace {

const long HTTP_OK = 200;

}  // namespace

// What Update needs to deliver an answer. Request holds a reference, so the request lives as long
// as the entry; the mode and state are plain pointers that may outlive their objects, and the two
// weak tokens tell whether they still count.
struct Network::Pending
{
    Pointer<ClientRequest> Request;
    Session* Sender = nullptr;
    Mode* TargetMode = nullptr;
    std::weak_ptr<const void> ModeLife;
    ModeState* TargetState = nullptr;
    std::weak_ptr<const void> StateActivation;
};

Network::Network() : m_iTimeout(DEFAULT_TIMEOUT), m_uiNextId(1)
{
}

Network::~Network() = default;

void Network::SetServer(const char* acHost, int iPort, const char* acPath)
{
    m_kUrl = std::string("http://") + (acHost ? acHost : "") + ":" + std::to_string(iPort) + (acPath ? acPath : "");
    LogInfo("game server %s", m_kUrl.c_str());
}

void Network::SetTimeout(int iMilliseconds)
{
    // Zero must not reach libcurl, where it means no time limit. A change affects only requests
    // sent later.
    m_iTimeout = iMilliseconds > 0 ? iMilliseconds : DEFAULT_TIMEOUT;
}

bool Network::Send(ClientRequest* pkRequest, Mode* pkMode, ModeState* pkState)
{
    // The null session is what makes Update raise a NetworkEvent instead of a SessionEvent.
    return Start(nullptr, pkRequest, pkMode, pkState, {});
}

bool Network::SendForSession(Session* pkSession, ClientRequest* pkRequest, Mode* pkMode, ModeState* pkState,
                             const std::vector<std::string>& rkSessionLines)
{
    return Start(pkSession, pkRequest, pkMode, pkState, rkSessionLines);
}

bool Network::Start(Session* pkSession, ClientRequest* pkRequest, Mode* pkMode, ModeState* pkState,
                    const std::vector<std::string>& rkSessionLines)
{
    if (!pkRequest)
    {
        LogError("no request to send to the game server");
        return false;
    }
    auto pkPending = std::make_unique<Pending>();
    pkPending->Request = pkRequest;
    pkPending->Sender = pkSession;
    pkPending->TargetMode = pkMode;
    pkPending->TargetState = pkState;
    // Tokens are taken at send time, so a state that is left and entered again before the answer
    // comes no longer counts as the same target.
    if (pkMode)
        pkPending->ModeLife = pkMode->GetLifeToken();
    if (pkState)
        pkPending->StateActivation = pkState->GetActivationToken();

    // The thread starts with the first request. Before that m_pkWorker is null, which Update and
    // WaitForAnswer test for.
    if (!m_pkWorker)
        m_pkWorker = std::make_unique<HttpWorker>();
    const unsigned int uiId = m_uiNextId++;
    // The body carries the log-in and every value: it is never logged.
    m_pkWorker->Start(uiId, m_kUrl, pkRequest->Encode(rkSessionLines), m_iTimeout);
    LogDebug("game server request %u sent: %s", uiId, pkRequest->GetCommandNames().c_str());
    // The worker may already be done by now, but nothing is lost: results wait in it until Update
    // takes them on this same thread.
    m_kPending.emplace(uiId, std::move(pkPending));
    return true;
}

void Network::Cancel()
{
    for (const auto& rkEntry : m_kPending)
    {
        // An entry exists only after Start has made the worker, so the pointer needs no test here
        // or in ForgetSession.
        m_pkWorker->Abort(rkEntry.first);
        LogDebug("game server request %u cancelled", rkEntry.first);
    }
    m_kPending.clear();
}

void Network::ForgetSession(const Session* pkSession)
{
    for (auto kIt = m_kPending.begin(); kIt != m_kPending.end();)
    {
        // The session's destructor comes through here, so that no entry keeps a Sender that has
        // been destroyed.
        if (kIt->second->Sender == pkSession)
        {
            m_pkWorker->Abort(kIt->first);
            kIt = m_kPending.erase(kIt);
        }
        else
        {
            ++kIt;
        }
    }
}

bool Network::WaitForAnswer(int iMilliseconds)
{
    return m_pkWorker && m_pkWorker->WaitForFinished(iMilliseconds);
}

bool Network::IsTargetCurrent(const Pending& rkPending, ArkApplication* pkApplication)
{
    if (!pkApplication)
        return false;
    if (!rkPending.TargetMode)
        return true;
    // Expiry is tested before the pointers are compared, because a new mode could have a dead
    // one's address. The mode must also be known to be alive before GetState is called on it
    // below. A state given without a mode is not checked.
    if (rkPending.ModeLife.expired() || pkApplication->GetCurrentMode() != rkPending.TargetMode)
        return false;
    if (!rkPending.TargetState)
        return true;
    return !rkPending.StateActivation.expired() && rkPending.TargetMode->GetState() == rkPending.TargetState;
}

void Network::Update(ArkApplication* pkApplication)
{
    if (!m_pkWorker)
        return;
    for (HttpWorker::Result& rkResult : m_pkWorker->TakeFinished())
    {
        // A handler of an earlier answer may have cancelled this one.
        auto kIt = m_kPending.find(rkResult.Id);
        if (kIt == m_kPending.end())
            continue;
        // The entry leaves the map before any handler runs, so a handler may send or cancel
        // requests without disturbing this one. pkPending keeps the request alive to the end of
        // the round.
        const std::unique_ptr<Pending> pkPending = std::move(kIt->second);
        m_kPending.erase(kIt);
        ClientRequest* pkRequest = pkPending->Request;

        int iErrorCode = 0;
        std::string kErrorText;
        if (rkResult.CurlCode != 0)
        {
            iErrorCode = rkResult.CurlCode;
            kErrorText = "no answer from the game server: " + rkResult.ErrorText;
        }
        else if (rkResult.Status != HTTP_OK)
        {
            iErrorCode = static_cast<int>(rkResult.Status);
            kErrorText = "the game server answered HTTP " + std::to_string(rkResult.Status);
        }
        else if (!pkRequest->ReadAnswer(rkResult.Body.data(), rkResult.Body.size()))
        {
            // iErrorCode stays 0 since the exchange itself worked. The receiver learns of the
            // trouble from the request's own outcome, which the failed read leaves as it was:
            // ERROR_NETWORK for a request not answered before.
            LogWarning("game server request %u: the answer (%zu bytes) is not readable", rkResult.Id,
                       rkResult.Body.size());
        }
        if (iErrorCode != 0)
            LogWarning("game server request %u failed (%d): %s", rkResult.Id, iErrorCode, kErrorText.c_str());
        else if (pkRequest->GetError() != ClientRequest::ERROR_NONE)
            LogInfo("game server request %u (%s) answered with error %d, code %d", rkResult.Id,
                    pkRequest->GetCommandNames().c_str(), pkRequest->GetError(), pkRequest->GetErrorCommandCode());
        else
            LogDebug("game server request %u answered", rkResult.Id);

        // This comes before the target check, so session values from the server are kept even when
        // the answer's mode or state is gone and no event follows.
        if (pkPending->Sender && iErrorCode == 0)
            pkPending->Sender->HandleSessionResponse(pkRequest);
        if (!IsTargetCurrent(*pkPending, pkApplication))
        {
            LogInfo("game server request %u: the answer is dropped, its receiver is no longer current", rkResult.Id);
            continue;
        }
        std::u16string kWideText;
        Utf8ToUtf16(kWideText, kErrorText.c_str());
        if (pkPending->Sender)
            pkApplication->HandleEvent(SessionEvent(pkRequest, iErrorCode, kWideText));
        else
            pkApplication->HandleEvent(NetworkEvent(pkRequest, iErrorCode, kWideText));
    }
}

}  // namespace Wm3
