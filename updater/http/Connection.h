#pragma once

#include "updater/http/AnswerBufferPool.h"

#include <memory>
#include <string>

// An answer's bytes, in a block of the C heap (so that it can grow in place
// while it is read); let go, it is kept for the next answer.
struct AnswerBufferFree
{
    void operator()(char* bytes) const { AnswerBufferPool::Give(bytes); }
};
using AnswerBuffer = std::unique_ptr<char[], AnswerBufferFree>;

// One connection to an HTTP server as a transfer drives it: requests from
// the caller's thread, advanced by a worker. States:
// 0 offline, 1 online and idle, 2 connecting, 3 connected, 4 sending,
// 5 receiving, 6 answer ready, 7 disconnecting after an error, 8 other.
class Connection
{
public:
    enum PublicState
    {
        StateOffline = 0,
        StateIdle = 1,
        StateConnecting = 2,
        StateConnected = 3,
        StateSending = 4,
        StateReceiving = 5,
        StateAnswerReady = 6,
        StateFailing = 7,
        StateOther = 8
    };

    virtual ~Connection() = default;

    virtual bool IsAlive() const = 0;
    virtual int GetState() const = 0;
    // When an error is pending: clears the mark and gives its text.
    virtual bool TakeErrorText(std::string& text) = 0;
    // Requests; each is refused (with an error pending) in a wrong state.
    virtual bool connect() = 0;
    virtual bool disconnect() = 0;
    virtual bool send(const char* data, std::size_t length) = 0;
    // Hands out the answer (followed by a NUL) and its length; null and 0
    // when there was none.
    virtual bool receive(AnswerBuffer& data, std::size_t& length) = 0;
    virtual std::size_t GetReceivedCount() const = 0;
    virtual void StopReceiving() = 0;
    virtual bool IsReceivingStopped() const = 0;
    virtual std::string GetStatusText() const = 0;
    virtual std::string GetServerText() const = 0;
};
