#include "tools/race_runner/RideFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "bx/race/RaceDataText.h"
#include "platform/os/FileDescriptor.h"

namespace {

// The longest file taken: the longest ride text and a CR LF.
constexpr std::size_t kFileLimit = RACE_DATA_TEXT_LIMIT + 2;

std::string TooLong(const char* acPath)
{
    return std::string("the ride text ") + acPath + " is longer than the " + std::to_string(RACE_DATA_TEXT_LIMIT) +
           " characters a ride text may have";
}

}  // namespace

bool ReadRideFile(const char* acPath, std::string& rkText, std::string& rkError)
{
    rkText.clear();
    const Os::FileDescriptor kFile(::open(acPath, O_RDONLY | O_CLOEXEC));
    struct stat kStatus;
    if (!kFile.IsOpen() || ::fstat(kFile.Get(), &kStatus) != 0)
    {
        rkError = std::string("cannot read the ride text ") + acPath + ": " + std::strerror(errno);
        return false;
    }
    if (S_ISREG(kStatus.st_mode) && static_cast<unsigned long long>(kStatus.st_size) > kFileLimit)
    {
        rkError = TooLong(acPath);
        return false;
    }
    if (S_ISREG(kStatus.st_mode))
        rkText.reserve(static_cast<std::size_t>(kStatus.st_size));
    // One byte beyond the limit tells a file that is too long.
    char acBuffer[65536];
    while (rkText.size() <= kFileLimit)
    {
        const ssize_t iCount = ::read(kFile.Get(), acBuffer, sizeof(acBuffer));
        if (iCount == 0)
            break;
        if (iCount < 0 && errno == EINTR)
            continue;
        if (iCount < 0)
        {
            rkError = std::string("cannot read the ride text ") + acPath + ": " + std::strerror(errno);
            rkText.clear();
            return false;
        }
        rkText.append(acBuffer, static_cast<std::size_t>(iCount));
    }
    if (rkText.size() > kFileLimit)
    {
        rkError = TooLong(acPath);
        rkText.clear();
        return false;
    }
    // A text file may end in a line break; the ride text itself has none.
    const std::size_t uiEnd = rkText.find_last_not_of("\r\n");
    rkText.resize(uiEnd == std::string::npos ? 0 : uiEnd + 1);
    return true;
}
