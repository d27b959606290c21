/*
 * Resolves an IPv4 host and runs a non-blocking TCP connection through the socket calls.
 * BeginConnect starts the attempt and FinishConnect waits for its outcome; after that Send and
 * Receive each make one transfer and report a full or empty socket instead of waiting. The caller
 * then waits with WaitWritable or WaitReadable and tries again.
 */
#include "platform/os/TcpSocket.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace Os {

namespace {

// Gives 1 when the descriptor is ready, 0 on time-out and -1 with errno set. poll also reports
// errors and hang-ups that were not asked for, so 1 means that a call would not wait, not that it
// will succeed.
int PollFor(int descriptor, short events, int timeoutMilliseconds)
{
    pollfd entry = {descriptor, events, 0};
    for (;;)
    {
        const int result = ::poll(&entry, 1, timeoutMilliseconds);
        if (result >= 0 || errno != EINTR)
            return result < 0 ? -1 : result;
    }
}

}  // namespace

int ResolveIpv4(const char* host, std::uint32_t& address)
{
    addrinfo hints = {};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* results = nullptr;
    const int result = ::getaddrinfo(host, nullptr, &hints, &results);
    if (result != 0)
        return result;
    if (!results)
        return EAI_NONAME;
    // Already in network byte order; BeginConnect stores it as it is, while the port goes through
    // htons.
    address = reinterpret_cast<const sockaddr_in*>(results->ai_addr)->sin_addr.s_addr;
    ::freeaddrinfo(results);
    return 0;
}

int TcpSocket::BeginConnect(std::uint32_t address, int port)
{
    // Reset closes an earlier connection of this object before the new one starts.
    m_kDescriptor.Reset(::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (!m_kDescriptor.IsOpen())
        return errno;
    sockaddr_in target = {};
    target.sin_family = AF_INET;
    target.sin_port = htons(static_cast<std::uint16_t>(port));
    target.sin_addr.s_addr = address;
    // A non-blocking connect normally answers EINPROGRESS, which counts as begun.
    if (::connect(m_kDescriptor.Get(), reinterpret_cast<const sockaddr*>(&target), sizeof(target)) == 0 ||
        errno == EINPROGRESS)
        return 0;
    return errno;
}

int TcpSocket::FinishConnect(int timeoutMilliseconds)
{
    const int ready = PollFor(m_kDescriptor.Get(), POLLOUT, timeoutMilliseconds);
    if (ready < 0)
        return errno;
    if (ready == 0)
        return ETIMEDOUT;
    // Writable only says that the attempt has ended; SO_ERROR tells how, with 0 for an established
    // connection.
    int error = 0;
    socklen_t size = sizeof(error);
    if (::getsockopt(m_kDescriptor.Get(), SOL_SOCKET, SO_ERROR, &error, &size) != 0)
        return errno;
    return error;
}

long TcpSocket::Send(const char* data, std::size_t length, int& error)
{
    error = 0;
    for (;;)
    {
        // May take fewer than length bytes; the caller goes on from the count returned.
        const ssize_t sent = ::send(m_kDescriptor.Get(), data, length, MSG_NOSIGNAL);
        if (sent >= 0)
            return static_cast<long>(sent);
        if (errno == EINTR)
            continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK)
            return 0;
        error = errno;
        return -1;
    }
}

bool TcpSocket::WaitWritable(int timeoutMilliseconds) const
{
    return PollFor(m_kDescriptor.Get(), POLLOUT, timeoutMilliseconds) > 0;
}

TcpSocket::ReceiveStatus TcpSocket::Receive(char* buffer, std::size_t capacity, std::size_t& count, int& error)
{
    count = 0;
    error = 0;
    for (;;)
    {
        const ssize_t result = ::recv(m_kDescriptor.Get(), buffer, capacity, 0);
        if (result > 0)
        {
            count = static_cast<std::size_t>(result);
            return ReceiveStatus::Data;
        }
        // The capacity must be above zero, since a read of no bytes also gives 0 and would look
        // like a close.
        if (result == 0)
            return ReceiveStatus::Closed;
        if (errno == EINTR)
            continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK)
            return ReceiveStatus::WouldBlock;
        error = errno;
        return ReceiveStatus::Error;
    }
}

int TcpSocket::WaitReadable(int timeoutMilliseconds) const
{
    // A close by the peer also makes the socket readable, so Receive may answer Closed after a 1
    // here.
    return PollFor(m_kDescriptor.Get(), POLLIN, timeoutMilliseconds);
}

}  // namespace Os
