#include "base/random/ScrambleBuffer.h"

#include "base/random/Random.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

// Hash of the key as a path: h = h * 33 + c over the lowered key with '\'
// read as '/', each byte taken as signed, in wrapping 32-bit arithmetic.
std::uint32_t SeedOfKey(const Wm3::String& key)
{
    const Wm3::String lowered = key.ToLower();
    const char* text = lowered;
    std::uint32_t h = 5381;
    for (int i = 0; i < lowered.GetLength(); ++i)
    {
        const char c = text[i] == '\\' ? '/' : text[i];
        h = h * 33u + static_cast<std::uint32_t>(static_cast<signed char>(c));
    }
    return h;
}

// The draw's bytes from lowest to highest, in memory order.
std::uint32_t DrawInMemoryOrder(std::uint32_t draw)
{
    if constexpr (std::endian::native == std::endian::big)
        return __builtin_bswap32(draw);
    return draw;
}

}  // namespace

void ScrambleBuffer(const Wm3::String& key, void* buffer, int count)
{
    if (!buffer || count <= 0)
        return;
    Wm3::Random random(SeedOfKey(key));
    unsigned char* bytes = static_cast<unsigned char*>(buffer);
    const std::size_t size = static_cast<std::size_t>(count);
    std::size_t i = 0;
    for (; i + 4 <= size; i += 4)
    {
        std::uint32_t word;
        std::memcpy(&word, bytes + i, sizeof(word));
        word ^= DrawInMemoryOrder(random.Next());
        std::memcpy(bytes + i, &word, sizeof(word));
    }
    if (i < size)
    {
        const std::uint32_t draw = random.Next();
        for (std::size_t k = 0; i + k < size; ++k)
            bytes[i + k] ^= static_cast<unsigned char>(draw >> (8 * k));
    }
}
