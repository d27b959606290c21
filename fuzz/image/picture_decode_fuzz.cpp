// Decodes arbitrary bytes as a PNG or JPEG picture, and as any image file
// (with the stand-in for what is not one). A refused picture must say why; a
// decoded one must hold width x height RGBA pixels. Nothing may crash or
// read out of bounds.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/wm3/image/ImageDecoder.h"
#include "platform/wm3/image/PictureDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* aucData, std::size_t uiSize)
{
    std::string kError;
    Wm3::Pointer<Wm3::Image> spkImage = Wm3::DecodePicture(aucData, uiSize, kError);
    if (!spkImage && kError.empty())
        std::abort();
    if (spkImage && spkImage->GetLevel(0).size() !=
                        Wm3::Image::LevelBytes(Wm3::Image::RGBA8, spkImage->GetWidth(), spkImage->GetHeight()))
        std::abort();
    bool bDecoded = false;
    Wm3::Pointer<Wm3::Image> spkShown = Wm3::DecodeImageOrStandIn(aucData, uiSize, "fuzz input", bDecoded);
    if (!spkShown || spkShown->GetLevelQuantity() < 1)
        std::abort();
    return 0;
}
