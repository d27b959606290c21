// Version-file texts: parsing ends in a result or a clear error, never reads
// outside the text, and every path it accepts stays inside the installation.
#include "fuzz/updater/ScratchWorkingDirectory.h"
#include "updater/version/InstallPath.h"
#include "updater/version/VersionFile.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

void Require(bool bCondition)
{
    if (!bCondition)
        std::abort();
}

void CheckPackets(const std::vector<Packet>& packets)
{
    for (const Packet& packet : packets)
        for (const Wm3::String& path : packet.m_kFiles)
            Require(IsSafeInstallPath(path));
}

}  // namespace

// Block files are looked up in the working directory: an empty one.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    static char directory[] = "/tmp/version-file-fuzz-XXXXXX";
    Require(EnterScratchWorkingDirectory(directory));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    std::vector<char> text(data, data + size);
    text.push_back(0);
    const VersionFile file = ParseVersionFile(text.data());
    Require(file.m_iFailed == 0 || !file.m_kErrorText.empty());
    if (!file.m_iFailed)
    {
        Require(IsSafeFileName(file.m_kUpdaterName));
        CheckPackets(file.m_kNeededPackets);
        CheckPackets(file.m_kInstalledPackets);
    }
    return 0;
}
