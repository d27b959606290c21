// Decodes arbitrary bytes as a DDS file. A refused file must say why; a
// decoded one must hold levels of exactly the sizes its format and size
// give. Nothing may crash or read out of bounds.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/wm3/image/DdsDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* aucData, std::size_t uiSize)
{
    std::string kError;
    Wm3::Pointer<Wm3::Image> spkImage = Wm3::DecodeDds(aucData, uiSize, kError);
    if (!spkImage)
    {
        if (kError.empty())
            std::abort();
        return 0;
    }
    if (spkImage->GetLevelQuantity() < 1)
        std::abort();
    for (int i = 0; i < spkImage->GetLevelQuantity(); ++i)
    {
        const std::size_t uiExpected = Wm3::Image::LevelBytes(spkImage->GetFormat(), spkImage->GetWidth() >> i,
                                                              spkImage->GetHeight() >> i);
        if (spkImage->GetLevel(i).size() != uiExpected)
            std::abort();
    }
    return 0;
}
