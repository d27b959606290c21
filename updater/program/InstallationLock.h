#pragma once

#include "platform/os/FileDescriptor.h"

// The exclusive lock of an installation for window runs: an flock on
// "updater.lock" in the working directory, so that two Updaters never
// update the same installation at once. The system drops it when the
// holder ends, however it ends.
class InstallationLock
{
public:
    // Up to tries attempts, waitMs apart; false when another process keeps
    // the lock or the lock file cannot be made.
    bool Acquire(int tries, int waitMs);
    void Release() { m_kFile.Reset(); }

private:
    Os::FileDescriptor m_kFile;
};
