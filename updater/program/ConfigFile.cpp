/*
 * Keeps the option text scrambled on disk and makes installation identifiers. Saving and loading
 * apply the same ScrambleBuffer call, which undoes itself under the same key, so both need the
 * path spelled alike: "config.bin" and "./config.bin" are different keys.
 */
#include "updater/program/ConfigFile.h"

#include "base/codec/Hex.h"
#include "base/file/System.h"
#include "base/random/FillRandomBytes.h"
#include "base/random/ScrambleBuffer.h"
#include "updater/packet/ReplaceFile.h"

#include <memory>
#include <vector>

bool LoadConfigFile(const std::string& path, std::string& text)
{
    char* buffer = nullptr;
    int size = 0;
    if (!Wm3::System::Load(path.c_str(), buffer, size))
        return false;
    std::unique_ptr<char[]> owned(buffer);
    ScrambleBuffer(path.c_str(), buffer, size);
    text.assign(buffer, static_cast<std::size_t>(size));
    return true;
}

bool SaveConfigFile(const std::string& path, const std::string& text)
{
    std::vector<unsigned char> bytes(text.begin(), text.end());
    ScrambleBuffer(path.c_str(), bytes.data(), static_cast<int>(bytes.size()));
    // Mode 0600 keeps the options readable by their owner alone.
    return ReplaceFile(path.c_str(), bytes.data(), bytes.size(), 0600);
}

std::string MakeInstallationId()
{
    Wm3::TArray<unsigned char> bytes;
    // FillRandomBytes is given no count, so the array gets its 16 elements first.
    for (int i = 0; i < 16; ++i)
        bytes.Append(0);
    FillRandomBytes(bytes);
    return static_cast<const char*>(Wm3::BinToHex(bytes));
}
