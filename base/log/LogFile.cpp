#include "base/log/Log.h"

#include "base/log/LogClock.h"
#include "base/log/LogRuns.h"
#include "base/log/WinLogger.h"
#include "base/log/WriteWhole.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

// The process log file is UTF-16 little-endian with the byte-order mark
// FF FE and CR LF line ends. At each opening, the lines before the first run
// line are dropped, the newest two runs are kept, and older runs are
// appended in their order to the day's archive. The archive is written
// before the log is replaced, and a log with runs to keep is replaced by
// renaming a finished copy over it, so a crash at any point loses no line.

namespace {

constexpr char BYTE_ORDER_MARK[] = "\xFF\xFE";

bool ReadWholeFile(int file, std::string& bytes)
{
    char buffer[65536];
    for (;;)
    {
        const ssize_t count = ::read(file, buffer, sizeof(buffer));
        if (count == 0)
            return true;
        if (count < 0)
            return false;
        bytes.append(buffer, static_cast<size_t>(count));
    }
}

// Appends the runs to the day's archive, giving an empty or new archive the
// byte-order mark first.
bool AppendToArchive(const std::string& runs)
{
    const Wm3::LogTime today = Wm3::GetLogTimeUtc();
    char name[64];
    std::snprintf(name, sizeof(name), "%04d%02d%02d.log", today.m_iYear, today.m_iMonth, today.m_iDay);
    const int archive = ::open(name, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
    if (archive < 0)
        return false;
    struct stat status = {};
    const bool empty = ::fstat(archive, &status) == 0 && status.st_size == 0;
    const std::string bytes = (empty ? std::string(BYTE_ORDER_MARK) : std::string()) + runs;
    const bool written = Wm3::WriteWhole(archive, bytes.data(), bytes.size());
    return ::close(archive) == 0 && written;
}

// Empties the log in place, keeping its byte-order mark, and opens it for
// appending. The file stays the same, so a process that still writes to it
// (a watching program while its check run starts) keeps its lines there.
int EmptyInPlace(const char* fileName, const std::string& oldBytes)
{
    const int file = ::open(fileName, O_WRONLY | O_APPEND | O_CLOEXEC);
    if (file < 0)
        return -1;
    const bool hasMark = oldBytes.compare(0, 2, BYTE_ORDER_MARK) == 0;
    if (::ftruncate(file, hasMark ? 2 : 0) != 0 || (!hasMark && !Wm3::WriteWhole(file, BYTE_ORDER_MARK, 2)))
    {
        ::close(file);
        return -1;
    }
    return file;
}

// Writes the byte-order mark and the kept runs to a new file beside the log
// and renames it over the log; returns it open for appending.
int ReplaceWithKeptRuns(const char* fileName, const std::string& kept, mode_t mode)
{
    std::string temporaryName = std::string(fileName) + ".XXXXXX";
    const int file = ::mkostemp(temporaryName.data(), O_APPEND | O_CLOEXEC);
    if (file < 0)
        return -1;
    const std::string bytes = BYTE_ORDER_MARK + kept;
    if (::fchmod(file, mode & 07777) != 0 || !Wm3::WriteWhole(file, bytes.data(), bytes.size()) ||
        ::fsync(file) != 0 || ::rename(temporaryName.c_str(), fileName) != 0)
    {
        ::close(file);
        ::unlink(temporaryName.c_str());
        return -1;
    }
    return file;
}

int CreateNewLog(const char* fileName)
{
    const int file = ::open(fileName, O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0666);
    if (file >= 0)
        Wm3::WriteWhole(file, BYTE_ORDER_MARK, 2);
    return file;
}

// Rotates the existing log read from oldFile; returns the new log open for
// appending, or -1 with the old log untouched (also when it cannot be read).
int RotateLog(const char* fileName, int oldFile)
{
    std::string bytes;
    struct stat status = {};
    const bool read = ::fstat(oldFile, &status) == 0 && ReadWholeFile(oldFile, bytes);
    ::close(oldFile);
    if (!read)
        return -1;

    const Wm3::LogRuns runs = Wm3::SplitLogRuns(bytes);
    if (!runs.archived.empty() && !AppendToArchive(runs.archived))
        return -1;
    if (runs.kept.empty())
        return EmptyInPlace(fileName, bytes);
    return ReplaceWithKeptRuns(fileName, runs.kept, status.st_mode);
}

}  // namespace

bool OpenLogFile(const char* fileName)
{
    if (!fileName)
        return false;
    const int oldFile = ::open(fileName, O_RDONLY | O_CLOEXEC);
    const int file = oldFile < 0 ? CreateNewLog(fileName) : RotateLog(fileName, oldFile);
    Wm3::Logger::SetProcessLogger(file < 0 ? nullptr : new Wm3::WinLogger(file));
    return file >= 0;
}

void CloseLogFile()
{
    Wm3::Logger::SetProcessLogger(nullptr);
}
