#pragma once

#include "platform/os/FileDescriptor.h"

#include <cstddef>
#include <cstdint>

namespace Os {

// The first IPv4 address of host (a name or dotted digits), in network byte
// order. Thread-safe. Returns 0 or the resolver's error code (never 0 on
// failure).
int ResolveIpv4(const char* host, std::uint32_t& address);

// One TCP stream socket over IPv4, non-blocking from its connection on.
// Every call returns at once or waits at most the time it is given.
class TcpSocket
{
public:
    TcpSocket() = default;
    TcpSocket(TcpSocket&&) noexcept = default;
    TcpSocket& operator=(TcpSocket&&) noexcept = default;

    bool IsOpen() const { return m_kDescriptor.IsOpen(); }

    // Creates a socket (close-on-exec, non-blocking) and begins connecting to
    // address:port. Returns 0 when the connection is made or under way
    // (finish it with FinishConnect), else the errno.
    int BeginConnect(std::uint32_t address, int port);

    // Waits at most timeoutMilliseconds for the connection begun by
    // BeginConnect. Returns 0 when it stands, ETIMEDOUT when the time ran
    // out, or the errno of the refusal.
    int FinishConnect(int timeoutMilliseconds);

    // One send of at most length bytes (never raising SIGPIPE). Returns the
    // number of bytes sent, 0 when the socket has no room now, or -1 with
    // error set to the errno.
    long Send(const char* data, std::size_t length, int& error);

    // Waits at most timeoutMilliseconds until the socket has room for a send.
    bool WaitWritable(int timeoutMilliseconds) const;

    enum class ReceiveStatus
    {
        Data,        // count bytes were read
        WouldBlock,  // nothing waits now
        Closed,      // the peer has closed its side
        Error        // error holds the errno
    };

    // One receive of at most capacity bytes.
    ReceiveStatus Receive(char* buffer, std::size_t capacity, std::size_t& count, int& error);

    // Waits at most timeoutMilliseconds (0: only looks) until a receive would
    // not wait. Returns 1 when it would not, 0 on time-out, -1 on an error.
    int WaitReadable(int timeoutMilliseconds) const;

    void Close() { m_kDescriptor.Reset(); }

private:
    FileDescriptor m_kDescriptor;
};

}  // namespace Os
