/*
 * Carries out three command-line jobs: printing a file's hash, installing a packet from disk and
 * building a release. The latter two return whether they succeeded and pass their error text to
 * UpdaterRun::Report, while the hash job just prints. Installing has to descramble the loaded
 * bytes before UnpackPacket, which looks for the bzip2 mark in plain data.
 */
#include "updater/program/PackModes.h"

#include "base/digest/SHA256.h"
#include "base/file/System.h"
#include "base/log/UpdaterLog.h"
#include "base/random/ScrambleBuffer.h"
#include "updater/pack/ReleaseMode.h"
#include "updater/packet/UnpackPacket.h"
#include "updater/program/UpdaterRun.h"

#include <cstdio>
#include <memory>

namespace {

// The option's value is a new[] string owned here, so it is copied and freed. A missing option and
// an empty one both give "", which lets RunReleaseMode test for either with empty().
std::string TextOption(Wm3::Command& options, const char* name)
{
    char* value = nullptr;
    options.String(name, value);
    const std::string text = value ? value : "";
    delete[] value;
    return text;
}

}  // namespace

void RunHashMode(const std::string& path)
{
    const unsigned char* digest = SHA256File(path.c_str());
    // A file without a digest prints "0" in its place, so the line keeps its two fields.
    std::printf("%s %s\n", path.c_str(), digest ? static_cast<const char*>(DigestToHex(digest)) : "0");
}

bool RunInstallMode(const std::string& path, UpdaterRun& run)
{
    char* buffer = nullptr;
    int size = 0;
    std::u16string error;
    if (Wm3::System::Load(path.c_str(), buffer, size) && size > 0)
    {
        const std::unique_ptr<char[]> owned(buffer);
        // The key is the path text as given, so the same packet named by another path descrambles
        // to different bytes.
        ScrambleBuffer(path.c_str(), buffer, size);
        // There is no version file to compare with here, so the list and digest checks are left
        // out.
        if (UnpackPacket(reinterpret_cast<unsigned char*>(buffer), static_cast<std::uint32_t>(size), error, nullptr))
            return true;
    }
    else
    {
        // Also reached when the load succeeded with size 0; deleting a null buffer does nothing.
        delete[] buffer;
    }
    // After a failed load error is still empty, and the report consists of this line alone.
    error += u"\nArchive: " + std::u16string(path.begin(), path.end());
    run.Report(error);
    return false;
}

bool RunReleaseMode(Wm3::Command& options, UpdaterRun& run)
{
    ReleaseOptions release;
    release.m_kOldVersion = TextOption(options, "old_version");
    release.m_kOldHashes = TextOption(options, "old_hashes");
    release.m_kNewVersion = TextOption(options, "new_version");
    release.m_kNewHashes = TextOption(options, "new_hashes");
    release.m_kSource = TextOption(options, "source");
    release.m_kTarget = TextOption(options, "target");
    release.m_kTag = TextOption(options, "tag");
    release.m_kUrl = TextOption(options, "url");
    std::string versionHash, error;
    // old_hashes is the one option that may be empty; it goes on to BuildRelease as it is.
    if (release.m_kOldVersion.empty() || release.m_kNewVersion.empty() || release.m_kNewHashes.empty() ||
        release.m_kSource.empty() || release.m_kTarget.empty() || release.m_kTag.empty() || release.m_kUrl.empty())
        error = "missing option: old_version, new_version, new_hashes, source, target, tag and url are needed";
    else if (BuildRelease(release, versionHash, error))
    {
        const std::string message = "versionhash " + release.m_kNewVersion + " " + versionHash;
        WriteUpdaterLog(message.c_str());
        std::printf("%s\n", message.c_str());
        return true;
    }
    std::fprintf(stderr, "%s\n", error.c_str());
    run.Report(std::u16string(error.begin(), error.end()));
    return false;
}
