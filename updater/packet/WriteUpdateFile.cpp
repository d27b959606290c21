#include "updater/packet/WriteUpdateFile.h"

#include "base/log/UpdaterLog.h"
#include "base/log/WriteWhole.h"
#include "base/random/ScrambleBuffer.h"
#include "updater/client/ShowSystemError.h"
#include "updater/packet/InstalledForm.h"
#include "updater/version/InstallPath.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char TemporarySuffix[] = ".updating";

}  // namespace

bool CreateDirectories(const char* path)
{
    const std::string text(path);
    for (std::size_t slash = text.find('/'); slash != std::string::npos; slash = text.find('/', slash + 1))
    {
        const std::string directory = text.substr(0, slash);
        if (directory.empty() || ::mkdir(directory.c_str(), 0755) == 0 || errno == EEXIST)
            continue;
        std::u16string message = u"CreateDirectory ";
        message.append(directory.begin(), directory.end());
        ShowSystemError(message.c_str());
    }
    return true;
}

bool WriteUpdateFile(const char* path, unsigned char* data, std::uint32_t length)
{
    WriteUpdaterLog((std::string("patch file: ") + path).c_str());
    if (!IsSafeInstallPath(path))
    {
        WriteUpdaterLog("refused: not a path inside the installation");
        return false;
    }
    if (!IsWrittenPlain(path))
        ScrambleBuffer(path, data, static_cast<int>(length));
    CreateDirectories(path);

    const std::string temporary = std::string(path) + TemporarySuffix;
    const mode_t mode = IsProgramPath(path) ? 0755 : 0644;
    const int file = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
    if (file < 0)
        return length == 0;
    // The mode of an existing temporary file is not changed by open.
    bool bWritten = ::fchmod(file, mode) == 0 && Wm3::WriteWhole(file, data, length) && ::fsync(file) == 0;
    bWritten = ::close(file) == 0 && bWritten;
    if (bWritten && ::rename(temporary.c_str(), path) == 0)
        return true;
    ::unlink(temporary.c_str());
    return false;
}
