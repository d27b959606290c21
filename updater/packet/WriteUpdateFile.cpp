/*
 * Installs one file: the path is checked before anything is touched, then the content is
 * scrambled, the parent directories are made and ReplaceFile does the writing. The caller's buffer
 * is changed on the way, so it no longer holds the plain content afterwards.
 */
#include "updater/packet/WriteUpdateFile.h"

#include "base/log/UpdaterLog.h"
#include "base/random/ScrambleBuffer.h"
#include "updater/client/ShowSystemError.h"
#include "updater/packet/InstalledForm.h"
#include "updater/packet/ReplaceFile.h"
#include "updater/version/InstallPath.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

bool CreateDirectories(const char* path)
{
    const std::string text(path);
    // For "data/maps/a.bin" this makes "data" and then "data/maps"; the part behind the last slash
    // is left to the file itself. A leading slash gives an empty name, which is skipped.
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
    // The result is not needed: a directory that is still missing makes ReplaceFile fail at its
    // open.
    CreateDirectories(path);

    const mode_t mode = IsProgramPath(path) ? 0755 : 0644;
    if (ReplaceFile(path, data, length, mode))
        return true;
    return length == 0;
}
