/*
 * Tries a non-blocking flock, sleeping between attempts, and keeps the descriptor in m_kFile,
 * because the lock lasts as long as that stays open.
 */
#include "updater/program/InstallationLock.h"

#include "platform/os/Clock.h"

#include <cerrno>
#include <utility>
#include <fcntl.h>
#include <sys/file.h>

bool InstallationLock::Acquire(int tries, int waitMs)
{
    for (int attempt = 0; attempt < tries; ++attempt)
    {
        if (attempt > 0)
            Os::SleepMilliseconds(waitMs);
        // O_CLOEXEC keeps a program started meanwhile from inheriting the lock.
        Os::FileDescriptor file(::open("updater.lock", O_RDWR | O_CREAT | O_CLOEXEC, 0644));
        if (!file.IsOpen())
            return false;
        if (::flock(file.Get(), LOCK_EX | LOCK_NB) == 0)
        {
            m_kFile = std::move(file);
            return true;
        }
        // EWOULDBLOCK means another holder, which is worth waiting for.
        if (errno != EWOULDBLOCK)
            return false;
    }
    return false;
}
