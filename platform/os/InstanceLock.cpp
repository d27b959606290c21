/*
 * Takes an exclusive flock on a file named after the lock and keeps its descriptor open while the
 * lock is held. Closing the descriptor gives the lock up; the file itself stays on disk.
 */
#include "platform/os/InstanceLock.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Os {

namespace {

bool IsPrivateDirectory(const char* path)
{
    struct stat info = {};
    // Mode 0700 passes and 0750 does not: a single group or other bit rules the directory out.
    return path && path[0] == '/' && ::stat(path, &info) == 0 && S_ISDIR(info.st_mode) &&
           info.st_uid == ::getuid() && (info.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

}  // namespace

std::string InstanceLock::PathFor(const char* name)
{
    if (!name || name[0] == '\0' || std::strchr(name, '/') || std::strcmp(name, ".") == 0 ||
        std::strcmp(name, "..") == 0)
        return std::string();
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    const std::string file = std::string(name) + ".lock";
    return IsPrivateDirectory(runtime) ? std::string(runtime) + "/" + file : file;
}

InstanceLock::Result InstanceLock::Acquire(const char* name)
{
    // Given up first, because flock counts a second open of the same file as another holder and
    // would answer Busy.
    Release();
    m_kPath = PathFor(name);
    if (m_kPath.empty())
        return Failed;

    FileDescriptor file(::open(m_kPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (!file.IsOpen())
        return Failed;
    int result;
    do
    {
        result = ::flock(file.Get(), LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result != 0)
        return errno == EWOULDBLOCK ? Busy : Failed;
    // Until here the local owner closes the file on each failed path, so IsHeld stays false.
    m_kFile = std::move(file);
    return Acquired;
}

void InstanceLock::Release()
{
    m_kFile.Reset();
}

}  // namespace Os
