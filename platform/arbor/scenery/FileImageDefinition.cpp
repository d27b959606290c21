/*
 * Builds one image from a colour file and an alpha file, either of which may be unnamed. Each
 * named file is loaded and decoded through Decode, and the alpha bytes are then written over those
 * of the colour pixels. A named file that fails makes the whole image fail, rather than giving one
 * with half its data.
 */
#include "platform/arbor/scenery/FileImageDefinition.h"

#include <vector>

#include "base/log/Log.h"
#include "platform/arbor/file/FileIO.h"
#include "platform/wm3/image/ImageDecoder.h"

namespace Wm3 {

namespace {

// An uncompressed image of the file, or null (logged).
Pointer<Image> Decode(const String& rkFile, const FileIO* pkFiles)
{
    std::vector<char> kBytes;
    if (!pkFiles || !pkFiles->Load(rkFile, kBytes))
    {
        LogError("missing image %s", static_cast<const char*>(rkFile));
        return nullptr;
    }
    bool bDecoded = false;
    Pointer<Image> spkImage = DecodeImageOrStandIn(reinterpret_cast<const std::uint8_t*>(kBytes.data()),
                                                   kBytes.size(), rkFile, bDecoded);
    // The decoder may hand back a substitute picture; it is dropped here so that the caller sees
    // the failure.
    if (!bDecoded)
        return nullptr;
    // CreateImage addresses single pixels of four bytes, which compressed blocks do not offer.
    if (spkImage->IsCompressed())
    {
        LogError("image %s is compressed: its alpha cannot be combined", static_cast<const char*>(rkFile));
        return nullptr;
    }
    return spkImage;
}

}  // namespace

FileImageDefinition::FileImageDefinition(const String& rkFileName, const String& rkAlphaFileName)
    : m_kFileName(rkFileName), m_kAlphaFileName(rkAlphaFileName)
{
}

// With neither file named the result is null, without a log line.
Pointer<Image> FileImageDefinition::CreateImage(const FileIO* pkFiles) const
{
    Pointer<Image> spkColour = m_kFileName.GetLength() > 0 ? Decode(m_kFileName, pkFiles) : nullptr;
    if (m_kFileName.GetLength() > 0 && !spkColour)
        return nullptr;
    // The colour image is returned as decoded, with the levels it has.
    if (m_kAlphaFileName.GetLength() == 0)
        return spkColour;
    Pointer<Image> spkAlpha = Decode(m_kAlphaFileName, pkFiles);
    if (!spkAlpha)
        return nullptr;
    const int iWidth = spkColour ? spkColour->GetWidth() : spkAlpha->GetWidth();
    const int iHeight = spkColour ? spkColour->GetHeight() : spkAlpha->GetHeight();
    // Filled with 255, which leaves the colours white when there is no colour file.
    std::vector<std::uint8_t> kPixels(static_cast<size_t>(4) * static_cast<size_t>(iWidth) * static_cast<size_t>(iHeight), 255);
    if (spkColour)
        kPixels = spkColour->GetLevel(0);
    const std::vector<std::uint8_t>& rkAlpha = spkAlpha->GetLevel(0);
    for (int y = 0; y < iHeight; ++y)
    {
        // Nearest-pixel sampling in whole numbers: with 64 alpha rows for 256 image rows, row 255
        // reads 255 * 64 / 256 = 63, so the index stays inside the alpha image.
        const int iAlphaY = y * spkAlpha->GetHeight() / iHeight;
        for (int x = 0; x < iWidth; ++x)
        {
            const int iAlphaX = x * spkAlpha->GetWidth() / iWidth;
            // Offset 3 is the alpha byte of an RGBA pixel, in both images.
            kPixels[static_cast<size_t>(4 * (y * iWidth + x) + 3)] =
                rkAlpha[static_cast<size_t>(4 * (iAlphaY * spkAlpha->GetWidth() + iAlphaX) + 3)];
        }
    }
    // The new image gets level 0 only; smaller levels of the colour image would still carry the
    // old alpha.
    std::vector<std::vector<std::uint8_t>> kLevels;
    kLevels.push_back(std::move(kPixels));
    return new Image(Image::RGBA8, iWidth, iHeight, std::move(kLevels));
}

}  // namespace Wm3
