/*
 * Reads the running program into memory once and hands that copy to ReplaceFile until a try
 * succeeds.
 */
#include "updater/program/SelfRenewal.h"

#include "base/file/System.h"
#include "platform/os/Clock.h"
#include "updater/packet/ReplaceFile.h"

#include <memory>

bool RenewUpdater(const std::string& ownPath, const std::string& target, int tries, int waitMs)
{
    char* buffer = nullptr;
    int size = 0;
    if (!Wm3::System::Load(ownPath.c_str(), buffer, size))
        return false;
    const std::unique_ptr<char[]> owned(buffer);
    for (int attempt = 0; attempt < tries; ++attempt)
    {
        // No wait before the first try, so 180 tries at 300 ms wait at most 179 times, 53.7 s.
        if (attempt > 0)
            Os::SleepMilliseconds(waitMs);
        if (ReplaceFile(target.c_str(), buffer, static_cast<std::size_t>(size), 0755))
            return true;
    }
    return false;
}
