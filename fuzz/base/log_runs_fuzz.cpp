// The split of an old process log into the runs to archive and to keep.
// Checks that both parts are whole UTF-16 units taken from the log, that
// the kept part begins with a run line, and, for a log without byte-order
// marks after its first character, that the two parts are exactly its tail.
#include "base/log/LogRuns.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

std::u16string Decode(std::string_view bytes)
{
    std::u16string text;
    for (size_t i = 0; i + 1 < bytes.size(); i += 2)
        text += static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                      static_cast<unsigned char>(bytes[i + 1]) << 8);
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const Wm3::LogRuns runs = Wm3::SplitLogRuns(bytes);
    if (runs.archived.size() % 2 != 0 || runs.kept.size() % 2 != 0 ||
        runs.archived.size() + runs.kept.size() > size)
        std::abort();
    if (!runs.archived.empty() && runs.kept.empty())
        std::abort();

    const std::u16string kept = Decode(runs.kept);
    if (!kept.empty())
    {
        const size_t lineFeed = kept.find(u'\n');
        const size_t firstPiece = std::min(lineFeed == std::u16string::npos ? kept.size() : lineFeed + 1,
                                           Wm3::LOG_READ_PIECE);
        if (kept.substr(0, firstPiece).find(u"Starting System") == std::u16string::npos)
            std::abort();
    }

    const std::u16string text = Decode(bytes);
    if (text.find(u'\xFEFF', 1) == std::u16string::npos)
    {
        const std::u16string parts = Decode(runs.archived) + kept;
        if (parts.size() > text.size() || text.compare(text.size() - parts.size(), parts.size(), parts) != 0)
            std::abort();
    }
    return 0;
}
