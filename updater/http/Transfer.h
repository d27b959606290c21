#pragma once

#include "updater/http/Connection.h"
#include "updater/http/HttpAnswerHeader.h"

#include <cstdint>
#include <memory>
#include <string>

class HTTPConnection;

// The one connection that transfers use; null when there is none.
HTTPConnection* GetSharedConnection();
// Destroys the shared connection; the next transfer makes a new one.
void DropSharedConnection();

// One GET (or POST) request, polled by its owner until it has ended. It uses
// the shared connection when that goes to the same server the same way, and
// replaces it otherwise. An answer whose Content-Length disagrees with the
// bytes that followed the header has no body: a download that came short
// (or long) is never taken as complete.
class Transfer
{
public:
    // An empty post body makes a GET; an empty proxy host a direct connection.
    Transfer(const std::string& host, int port, const std::string& path, const std::string& postBody,
             const std::string& proxyHost, int proxyPort);
    virtual ~Transfer();
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    // True when the transfer has ended, with an answer or without.
    virtual bool Poll();
    virtual bool HasNoConnection() const;
    // The answer as received, cut behind the header's last line once ready.
    virtual const char* GetData() const;
    virtual int GetStatus() const { return m_kHeader.m_iStatus; }
    // The body; the whole answer when it has no header end; otherwise null.
    virtual const char* GetBody() const;
    // The same, for a caller that works on the bytes in place.
    char* GetBody() { return const_cast<char*>(static_cast<const Transfer*>(this)->GetBody()); }
    // The body's length, 0 while unknown.
    virtual long long GetContentLength() const { return m_iContentLength > 0 ? m_iContentLength : 0; }
    virtual long long GetReceivedBytes() const;
    virtual std::uint32_t GetElapsedMs() const { return m_uiLastPollTick - m_uiCreationTick; }
    virtual std::string GetErrorText() const;

private:
    void ReadHeader(const char* text, std::size_t length);
    void TakeAnswer(HTTPConnection& connection);

    std::string m_kHost;
    int m_iPort;
    std::string m_kPath;
    std::string m_kPostBody;
    AnswerBuffer m_pkAnswer;
    long long m_iAnswerLength = -1;
    const char* m_pkBody = nullptr;
    long long m_iContentLength = -1;
    HttpAnswerHeader m_kHeader;
    bool m_bHeaderRead = false;
    bool m_bAnswerTaken = false;
    bool m_bConnectRequested = false;
    bool m_bWaitingForConnection = true;
    std::uint32_t m_uiCreationTick;
    std::uint32_t m_uiLastPollTick;
};

// Milliseconds of the monotonic clock, wrapping at 32 bits.
std::uint32_t GetTickCount();
