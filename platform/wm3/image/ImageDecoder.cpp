/*
 * Picks a decoder by the leading bytes and turns its failure into a log line plus a checker
 * picture, so the caller gets an image either way.
 */
#include "platform/wm3/image/ImageDecoder.h"

#include <string>

#include "base/log/Log.h"
#include "platform/wm3/image/DdsDecoder.h"
#include "platform/wm3/image/PictureDecoder.h"

namespace Wm3 {

Image* DecodeImageOrStandIn(const std::uint8_t* pucBytes, std::size_t uiSize, const char* acName, bool& rbDecoded)
{
    std::string kError;
    Image* pkImage = IsDds(pucBytes, uiSize) ? DecodeDds(pucBytes, uiSize, kError)
                                              : DecodePicture(pucBytes, uiSize, kError);
    // Set before either return, as the returned pointer alone cannot tell the two outcomes apart.
    rbDecoded = pkImage != nullptr;
    if (pkImage)
        return pkImage;
    LogError("image %s could not be read (%s): a stand-in texture is shown", acName ? acName : "", kError.c_str());
    return Image::MakeStandIn();
}

}  // namespace Wm3
