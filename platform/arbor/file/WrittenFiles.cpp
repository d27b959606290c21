/*
 * Replaces files through a temporary neighbour, clears away such neighbours when a save was cut
 * short, and renames unwanted files to backup names. WriteFileAtomically and
 * RemoveStaleTemporaryFiles depend on the same name pattern: what TEMPORARY_SUFFIX makes,
 * IsTemporaryName must recognise. The functions keep no state between calls.
 */
#include "platform/arbor/file/WrittenFiles.h"

#include "base/log/Log.h"
#include "base/log/LogClock.h"
#include "base/log/WriteWhole.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

namespace Wm3 {

namespace {

// Attempts at a free backup name before giving up.
const int MAX_ASIDE_ATTEMPTS = 100;

// What mkostemp puts in the place of "XXXXXX".
const char TEMPORARY_SUFFIX[] = ".tmp-XXXXXX";
// Has to equal the number of X in TEMPORARY_SUFFIX, or IsTemporaryName no longer matches the files
// mkostemp makes.
const size_t TEMPORARY_RANDOM_LENGTH = 6;

bool IsTemporaryName(const std::string& name, const std::string& target)
{
    // For the target "a.cfg" the prefix is "a.cfg.tmp-" with 10 characters, so only names of
    // exactly 16 characters can match.
    const std::string prefix = target + ".tmp-";
    if (name.size() != prefix.size() + TEMPORARY_RANDOM_LENGTH || name.compare(0, prefix.size(), prefix) != 0)
        return false;
    for (size_t i = prefix.size(); i < name.size(); ++i)
    {
        if (!std::isalnum(static_cast<unsigned char>(name[i])))
            return false;
    }
    return true;
}

std::string FolderOf(const std::string& path)
{
    // "save/a.cfg" gives "save", "/a.cfg" gives "/" and a bare "a.cfg" gives ".".
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Makes the rename itself durable; a folder that cannot be synced leaves the
// new file in place all the same.
void SyncFolder(const std::string& folder)
{
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return;
    ::fsync(descriptor);
    ::close(descriptor);
}

}  // namespace

bool WriteFileAtomically(const char* path, const void* data, size_t size)
{
    if (!path || !path[0])
    {
        LogError("could not write a file without a name");
        return false;
    }
    const std::string target(path);
    // mkostemp makes the file with mode 0600, whatever the umask.
    std::string temporary = target + TEMPORARY_SUFFIX;
    // The temporary file lies beside the target because rename cannot cross file systems. mkostemp
    // writes the chosen name back into temporary, which the later rename and unlink use.
    const int descriptor = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (descriptor < 0)
    {
        LogError("could not write %s: %s", path, std::strerror(errno));
        return false;
    }

    // Each step runs only when the ones before it worked; the first failure
    // names itself and keeps its error number.
    const char* failedStep = nullptr;
    int error = 0;
    const auto step = [&](const char* name, bool worked) {
        if (!failedStep && !worked)
        {
            failedStep = name;
            // Saved at once, since the close and unlink that follow a failure can change errno.
            error = errno;
        }
    };
    step("write", WriteWhole(descriptor, data, size));
    // After a failure the left side is true, so fsync is not called. It comes before the rename so
    // that the new name never stands for data not yet on disk.
    step("fsync", failedStep || ::fsync(descriptor) == 0);
    // Close runs even after a failure, or the descriptor would leak; step still keeps the earlier
    // error.
    step("close", ::close(descriptor) == 0);
    step("rename", failedStep || ::rename(temporary.c_str(), path) == 0);

    if (failedStep)
    {
        LogError("could not write %s (%s): %s", path, failedStep, std::strerror(error));
        ::unlink(temporary.c_str());
        return false;
    }
    SyncFolder(FolderOf(target));
    return true;
}

void RemoveStaleTemporaryFiles(const char* path)
{
    if (!path || !path[0])
        return;
    const std::string target(path);
    const size_t slash = target.rfind('/');
    const std::string fileName = slash == std::string::npos ? target : target.substr(slash + 1);
    const std::string folder = FolderOf(target);
    DIR* directory = ::opendir(folder.c_str());
    if (!directory)
        return;
    const time_t now = std::time(nullptr);
    while (const dirent* entry = ::readdir(directory))
    {
        const std::string name = entry->d_name;
        if (!IsTemporaryName(name, fileName))
            continue;
        // Keeps the folder part as the caller wrote it: "save/a.cfg" gives "save/" and the entry's
        // name, a bare name only the entry's name.
        const std::string leftOver = (slash == std::string::npos ? std::string() : target.substr(0, slash + 1)) + name;
        struct stat status;
        // lstat looks at a link itself, so links fail the regular file test. With the limit of 60
        // seconds a file changed 59 seconds ago stays and one of 60 goes; a time in the future
        // gives a negative age and stays too.
        if (::lstat(leftOver.c_str(), &status) != 0 || !S_ISREG(status.st_mode) || status.st_uid != ::geteuid() ||
            now - status.st_mtime < STALE_TEMPORARY_SECONDS)
            continue;
        if (::unlink(leftOver.c_str()) == 0)
            LogInfo("removed %s, left behind by a save of %s that did not finish", leftOver.c_str(), path);
    }
    ::closedir(directory);
}

bool KeepFileAside(const char* path, String& asidePath)
{
    asidePath = String();
    if (!path || !path[0])
        return false;
    const LogTime now = GetLogTimeUtc();
    char stamp[32];
    std::snprintf(stamp, sizeof(stamp), "%04d%02d%02d%02d%02d%02d", now.m_iYear, now.m_iMonth,
                  now.m_iDay, now.m_iHour, now.m_iMinute, now.m_iSecond);
    const std::string base = std::string(path) + ".bad-" + stamp;

    for (int attempt = 1; attempt <= MAX_ASIDE_ATTEMPTS; ++attempt)
    {
        // The first try is the bare stamp, the second ends in "-2" and the last in "-100".
        const std::string candidate = attempt == 1 ? base : base + "-" + std::to_string(attempt);
        // RENAME_NOREPLACE makes the test for a free name and the rename one step, so a file that
        // appears in between is not overwritten.
        if (::renameat2(AT_FDCWD, path, AT_FDCWD, candidate.c_str(), RENAME_NOREPLACE) == 0)
        {
            asidePath = String(candidate.c_str());
            return true;
        }
        // Only a taken name is worth another try; a different error would not go away with a new
        // suffix.
        if (errno != EEXIST)
            break;
    }
    LogError("could not keep %s aside: %s", path, std::strerror(errno));
    return false;
}

}  // namespace Wm3
