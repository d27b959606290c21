/*
 * Reads a picture file whole, decodes it to four bytes per pixel and repacks the pixels with three
 * or four. Create is the only way to get an image, since the constructor is private, and each
 * failure ends in null.
 */
#include "platform/arbor/image/IlImage.h"

#include "base/log/Log.h"
#include "platform/arbor/file/FileIO.h"
#include "platform/wm3/image/PictureDecoder.h"
#include "platform/wm3/object/Pointer.h"

#include <string>

namespace Wm3 {

IlImage::IlImage(int iWidth, int iHeight, int iBytesPerPixel, std::vector<unsigned char> kPixels)
    : m_iWidth(iWidth), m_iHeight(iHeight), m_iBytesPerPixel(iBytesPerPixel), m_kPixels(std::move(kPixels))
{
}

std::unique_ptr<IlImage> IlImage::Create(const char* acFile, const FileIO* pkFiles, int iBytesPerPixel)
{
    // Bad arguments give null without a log line, unlike the read and decode failures below.
    if (!acFile || !pkFiles || (iBytesPerPixel != 3 && iBytesPerPixel != 4))
        return nullptr;
    std::vector<char> kBytes;
    if (!pkFiles->Load(acFile, kBytes) || kBytes.empty())
    {
        LogError("image %s could not be read", acFile);
        return nullptr;
    }
    std::string kError;
    // Must stay in scope until the copy is done, because rkRgba refers to pixels inside the
    // decoded image.
    const Pointer<Image> spkDecoded(
        DecodePicture(reinterpret_cast<const std::uint8_t*>(kBytes.data()), kBytes.size(), kError));
    if (!spkDecoded)
    {
        LogError("image %s could not be decoded: %s", acFile, kError.c_str());
        return nullptr;
    }
    // The decoder gives red, green, blue and alpha; three bytes drop alpha.
    const std::vector<std::uint8_t>& rkRgba = spkDecoded->GetLevel(0);
    const size_t uiPixels = rkRgba.size() / 4;
    std::vector<unsigned char> kPixels(uiPixels * static_cast<size_t>(iBytesPerPixel));
    // With three bytes per pixel, pixel 1 takes source bytes 4 to 6 into 3 to 5, and byte 7 is
    // skipped.
    for (size_t i = 0; i < uiPixels; ++i)
        for (int c = 0; c < iBytesPerPixel; ++c)
            kPixels[i * static_cast<size_t>(iBytesPerPixel) + static_cast<size_t>(c)] = rkRgba[4 * i + static_cast<size_t>(c)];
    return std::unique_ptr<IlImage>(
        new IlImage(spkDecoded->GetWidth(), spkDecoded->GetHeight(), iBytesPerPixel, std::move(kPixels)));
}

}  // namespace Wm3
