// Decodes arbitrary input as a ride text, in one of three forms picked by the
// first byte: 0 the text itself; 1 the decoded block (header and bzip2 data),
// put into base64; 2 an object stream, wrapped into a well-formed ride text
// announcing its true length. Nothing may crash, leak or read out of bounds;
// a ride that decodes must encode, and decode again to a ride that encodes to
// the same text.
#include <bzlib.h>

#include <cstdint>
#include <vector>

#include "base/codec/Base64.h"
#include "bx/race/RaceDataText.h"
#include "bx/race/RegisterRaceFactories.h"

namespace {

// Header and bzip2 data of the stream, as a ride text. Block size 1 keeps
// each run cheap; the decoder takes any block size.
Wm3::String WrapStream(const std::uint8_t* aucStream, unsigned int uiSize)
{
    unsigned int uiCapacity = uiSize + uiSize / 100 + 600;
    std::vector<unsigned char> kBlock(8 + static_cast<size_t>(uiCapacity));
    for (int i = 0; i < 4; ++i)
    {
        kBlock[i] = static_cast<unsigned char>(uiSize >> (8 * i));
        kBlock[4 + i] = static_cast<unsigned char>(RACE_DATA_TEXT_VERSION >> (8 * i));
    }
    if (BZ2_bzBuffToBuffCompress(reinterpret_cast<char*>(&kBlock[8]), &uiCapacity,
                                 reinterpret_cast<char*>(const_cast<std::uint8_t*>(aucStream)), uiSize, 1, 0,
                                 30) != BZ_OK)
    {
        __builtin_trap();
    }
    return Wm3::BinToBase64(kBlock.data(), 8 + static_cast<int>(uiCapacity));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* aucData, std::size_t uiSize)
{
    static const bool s_bRegistered = (RegisterRaceFactories(), true);
    (void)s_bRegistered;
    if (uiSize < 1 || uiSize > (1u << 20))
        return 0;
    const std::uint8_t* aucInput = aucData + 1;
    const int iInputSize = static_cast<int>(uiSize - 1);

    Wm3::String kText;
    switch (aucData[0] % 3)
    {
    case 0:
        kText = Wm3::String(iInputSize, reinterpret_cast<const char*>(aucInput));
        break;
    case 1:
        kText = Wm3::BinToBase64(aucInput, iInputSize);
        break;
    default:
        kText = WrapStream(aucInput, static_cast<unsigned int>(iInputSize));
        break;
    }

    const Wm3::Pointer<RaceData> spkRide = DecodeRaceData(kText);
    if (!spkRide)
        return 0;
    Wm3::String kEncoded, kAgain;
    if (!EncodeRaceData(kEncoded, spkRide))
        __builtin_trap();
    const Wm3::Pointer<RaceData> spkDecoded = DecodeRaceData(kEncoded);
    if (!spkDecoded || !EncodeRaceData(kAgain, spkDecoded) || kAgain != kEncoded)
        __builtin_trap();
    return 0;
}
