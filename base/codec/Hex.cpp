#include "base/codec/Hex.h"

#include <array>
#include <climits>
#include <cstring>
#include <memory>
#include <utility>

namespace Wm3 {

namespace {

// The two digits of every byte value, so each byte costs one copy.
constexpr std::array<std::array<char, 2>, 256> MakeDigitPairs()
{
    constexpr char digits[] = "0123456789abcdef";
    std::array<std::array<char, 2>, 256> pairs{};
    for (int i = 0; i < 256; ++i)
        pairs[i] = {digits[i >> 4], digits[i & 0x0F]};
    return pairs;
}

constexpr std::array<std::array<char, 2>, 256> DigitPairs = MakeDigitPairs();

}  // namespace

String BinToHex(const void* data, int length)
{
    // Two digits per byte must fit a String's int length.
    if (!data || length <= 0 || length > (INT_MAX - 1) / 2)
        return String();
    const unsigned char* bytes = static_cast<const unsigned char*>(data);
    std::unique_ptr<char[]> text(new char[2 * static_cast<std::size_t>(length) + 1]);
    char* out = text.get();
    for (int i = 0; i < length; ++i, out += 2)
        std::memcpy(out, DigitPairs[bytes[i]].data(), 2);
    return String::TakeOver(std::move(text), 2 * length);
}

String BinToHex(const TArray<unsigned char>& bytes)
{
    return BinToHex(bytes.GetArray(), bytes.GetQuantity());
}

}  // namespace Wm3
