// Descrambled packets and bare archives: decompression and the table walk
// stay inside their buffers, bad input is refused with a message, and a
// packet that does not match its block writes nothing.
#include "fuzz/updater/ScratchWorkingDirectory.h"
#include "updater/packet/ArchiveTable.h"
#include "updater/packet/UnpackPacket.h"

#include <cstdint>
#include <cstdlib>
#include <dirent.h>
#include <string>
#include <vector>

namespace {

void Require(bool bCondition)
{
    if (!bCondition)
        std::abort();
}

// Whether the directory holds nothing but the updater's log.
bool HoldsOnlyTheLog(const char* path)
{
    DIR* directory = ::opendir(path);
    Require(directory != nullptr);
    bool bOnlyLog = true;
    while (const dirent* entry = ::readdir(directory))
    {
        const std::string name = entry->d_name;
        bOnlyLog = bOnlyLog && (name == "." || name == ".." || name == "updater.log");
    }
    ::closedir(directory);
    return bOnlyLog;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    static char directory[] = "/tmp/packet-fuzz-XXXXXX";
    Require(EnterScratchWorkingDirectory(directory));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    std::vector<ArchiveEntry> entries;
    if (ReadArchiveTable(data, static_cast<std::uint32_t>(size), entries))
        for (const ArchiveEntry& entry : entries)
            Require(entry.m_uiBegin <= entry.m_uiEnd && entry.m_uiEnd <= size);

    // No digest matches this hash, so nothing may be written.
    Packet block;
    block.m_kHash = "not a digest";
    std::u16string error;
    Require(!UnpackPacket(data, static_cast<std::uint32_t>(size), error, &block));
    Require(!error.empty());
    Require(HoldsOnlyTheLog("."));
    return 0;
}
