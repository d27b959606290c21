/*
 * Wraps descriptor calls so that callers need not handle interrupted system calls or time-out
 * arithmetic. WaitFor polls, and Remaining recomputes the time left from a fixed start, so signals
 * do not restart a limit. WriteAll tries the write first and turns to WaitFor only when a
 * non-blocking descriptor has no room.
 */
#include "platform/os/DescriptorIo.h"

#include "platform/os/Clock.h"

#include <cerrno>
#include <csignal>
#include <cstdint>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace Os {

namespace {

// Milliseconds left of a time-out that began at start; -1 for no limit.
int Remaining(int timeoutMilliseconds, std::int64_t start)
{
    if (timeoutMilliseconds < 0)
        return -1;
    const std::int64_t left = timeoutMilliseconds - (MonotonicMilliseconds() - start);
    // An expired limit must give 0, which makes poll return at once, because a negative value
    // would mean no limit: 500 with 620 ms gone gives 0, not -120.
    return left > 0 ? static_cast<int>(left) : 0;
}

// poll for one event; true when the descriptor is ready (or in error, which
// the next call reports), false on time-out.
bool WaitFor(int descriptor, short events, int timeoutMilliseconds)
{
    const std::int64_t start = MonotonicMilliseconds();
    for (;;)
    {
        pollfd entry{descriptor, events, 0};
        const int result = ::poll(&entry, 1, Remaining(timeoutMilliseconds, start));
        if (result > 0)
            return true;
        if (result == 0)
            return false;
        if (errno != EINTR)
            return true;
    }
}

}  // namespace

FileDescriptor OpenForAppending(const char* path)
{
    return FileDescriptor(::open(path, O_WRONLY | O_APPEND | O_CLOEXEC));
}

bool CreatePipe(FileDescriptor& readEnd, FileDescriptor& writeEnd)
{
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0)
    {
        readEnd.Reset();
        writeEnd.Reset();
        return false;
    }
    readEnd.Reset(ends[0]);
    writeEnd.Reset(ends[1]);
    return true;
}

bool SetCloseOnExec(int descriptor)
{
    const int flags = ::fcntl(descriptor, F_GETFD);
    return flags >= 0 && ::fcntl(descriptor, F_SETFD, flags | FD_CLOEXEC) == 0;
}

bool SetNonBlocking(int descriptor)
{
    const int flags = ::fcntl(descriptor, F_GETFL);
    // F_SETFL replaces the status flags as a whole, so O_NONBLOCK is added to those just read;
    // otherwise a flag such as O_APPEND would be lost.
    return flags >= 0 && ::fcntl(descriptor, F_SETFL, flags | O_NONBLOCK) == 0;
}

ReadStatus ReadAvailable(int descriptor, char* buffer, std::size_t capacity, std::size_t& count)
{
    count = 0;
    for (;;)
    {
        // capacity must be above 0: a read of no bytes answers 0, which would be taken for end of
        // file.
        const ssize_t result = ::read(descriptor, buffer, capacity);
        if (result > 0)
        {
            count = static_cast<std::size_t>(result);
            return ReadStatus::Data;
        }
        if (result == 0)
            return ReadStatus::EndOfFile;
        if (errno == EINTR)
            continue;
        return errno == EAGAIN || errno == EWOULDBLOCK ? ReadStatus::WouldBlock : ReadStatus::Error;
    }
}

bool WriteAll(int descriptor, const char* data, std::size_t size, int timeoutMilliseconds)
{
    const std::int64_t start = MonotonicMilliseconds();
    while (size > 0)
    {
        const ssize_t written = ::write(descriptor, data, size);
        if (written > 0)
        {
            data += written;
            size -= static_cast<std::size_t>(written);
            continue;
        }
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
        {
            const int left = Remaining(timeoutMilliseconds, start);
            // left counts from the start of the whole call, so repeated waits share one limit.
            // With a time-out of 0 a full pipe fails here without polling; a negative one passes
            // -1 on and waits without limit.
            if (left == 0 || !WaitFor(descriptor, POLLOUT, left))
                return false;
            // Ready may also mean that the reader has gone; the next write then fails and ends the
            // loop.
            continue;
        }
        return false;
    }
    return true;
}

bool WaitReadable(int descriptor, int timeoutMilliseconds)
{
    return WaitFor(descriptor, POLLIN, timeoutMilliseconds);
}

void IgnoreBrokenPipe()
{
    struct sigaction action = {};
    action.sa_handler = SIG_IGN;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGPIPE, &action, nullptr);
}

}  // namespace Os
