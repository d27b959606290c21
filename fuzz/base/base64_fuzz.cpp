// Decodes arbitrary text as base64; whatever decodes must survive a
// re-encode and decode unchanged, and the input taken as bytes must survive
// an encode and decode.
#include "base/codec/Base64.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

void Require(bool bCondition)
{
    if (!bCondition)
        std::abort();
}

bool SameBytes(const Wm3::TArray<unsigned char>& a, const Wm3::TArray<unsigned char>& b)
{
    return a.GetQuantity() == b.GetQuantity() &&
           (a.GetQuantity() == 0 ||
            std::memcmp(a.GetArray(), b.GetArray(), static_cast<std::size_t>(a.GetQuantity())) == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    const char* text = reinterpret_cast<const char*>(data);
    const int length = static_cast<int>(size);

    Wm3::TArray<unsigned char> decoded;
    const bool bValid = Wm3::Base64ToBin(decoded, text, length);
    Require(bValid || decoded.GetQuantity() == 0);
    Require(decoded.GetQuantity() <= (length + 3) / 4 * 3);

    // The String form reads the same text when it holds no NUL.
    if (!std::memchr(data, 0, size))
        Require(SameBytes(Wm3::Base64ToBin(Wm3::String(length, text)), decoded));

    if (bValid)
    {
        const Wm3::String reencoded = Wm3::BinToBase64(decoded);
        Require(reencoded.GetLength() == 4 * ((decoded.GetQuantity() + 2) / 3));
        Wm3::TArray<unsigned char> again;
        Require(Wm3::Base64ToBin(again, reencoded, reencoded.GetLength()));
        Require(SameBytes(again, decoded));
    }

    const Wm3::String encoded = Wm3::BinToBase64(data, length);
    Wm3::TArray<unsigned char> roundTrip;
    Require(Wm3::Base64ToBin(roundTrip, encoded, encoded.GetLength()));
    Require(roundTrip.GetQuantity() == length);
    Require(length == 0 || std::memcmp(roundTrip.GetArray(), data, size) == 0);
    return 0;
}
