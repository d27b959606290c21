#pragma once

#include "platform/os/FileDescriptor.h"

#include <string>

namespace Os {

// A named lock that at most one process holds at a time: an exclusive flock
// on the file NAME.lock in the user's runtime directory ($XDG_RUNTIME_DIR,
// used only when it is an absolute path to a directory that this user owns
// and nobody else may enter) or, without one, in the working directory. The
// system drops the lock when its holder ends, however it ends.
class InstanceLock
{
public:
    enum Result
    {
        Acquired,
        Busy,    // another holder has it
        Failed   // bad name, or the lock file cannot be opened
    };

    InstanceLock() = default;
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // Takes the lock without waiting. A name must be non-empty and hold no
    // '/' and no NUL, and may not be "." or "..".
    Result Acquire(const char* name);

    // Gives the lock up (nothing when it is not held).
    void Release();

    bool IsHeld() const { return m_kFile.IsOpen(); }

    // Path of the lock file of the last Acquire (empty for a bad name).
    const std::string& GetPath() const { return m_kPath; }

    // Path that Acquire would use for name, or an empty text for a bad name.
    static std::string PathFor(const char* name);

private:
    FileDescriptor m_kFile;
    std::string m_kPath;
};

}  // namespace Os
