#include "platform/arbor/image/SlicedFileImageDefinition.h"

#include <algorithm>

#include "base/log/Log.h"
#include "platform/arbor/file/FileIO.h"
#include "platform/wm3/image/ImageDecoder.h"

namespace Wm3 {

SlicedFileImageDefinition::SlicedFileImageDefinition(int iWidth, int iHeight, const String& rkFile)
    : m_iWidth(iWidth), m_iHeight(iHeight), m_kFile(rkFile)
{
}

void SlicedFileImageDefinition::SetSize(int iWidth, int iHeight)
{
    m_iWidth = iWidth;
    m_iHeight = iHeight;
}

SlicedFileImageDefinition::Picture SlicedFileImageDefinition::Load(const FileIO& rkFiles, int iSliceSize) const
{
    Picture kPicture;
    Pointer<Image> spkImage;
    std::vector<char> kBytes;
    if (!rkFiles.Load(m_kFile, kBytes))
    {
        LogError("image %s could not be read (missing or unreadable file): a stand-in texture is shown",
                 static_cast<const char*>(m_kFile));
        spkImage = Image::MakeStandIn();
    }
    else
    {
        bool bDecoded = false;
        spkImage = DecodeImageOrStandIn(reinterpret_cast<const std::uint8_t*>(kBytes.data()), kBytes.size(), m_kFile,
                                        bDecoded);
    }
    kPicture.m_iWidth = spkImage->GetWidth();
    kPicture.m_iHeight = spkImage->GetHeight();
    // A slice size of 0 or less becomes 1, as the loops below would otherwise never advance.
    const int iSide = std::max(iSliceSize, 1);
    // A compressed image stays one slice, even when it is larger than iSliceSize.
    if (spkImage->IsCompressed())
    {
        kPicture.m_kSlices.push_back({new Texture(spkImage), 0, 0, kPicture.m_iWidth, kPicture.m_iHeight});
        return kPicture;
    }
    for (int iY = 0; iY < kPicture.m_iHeight; iY += iSide)
    {
        for (int iX = 0; iX < kPicture.m_iWidth; iX += iSide)
        {
            // The last column and row take what is left: 600 pixels at a side of 256 give widths
            // 256, 256 and 88.
            const int iW = std::min(iSide, kPicture.m_iWidth - iX);
            const int iH = std::min(iSide, kPicture.m_iHeight - iY);
            // A picture that fits in one slice is used as it is, without a crop.
            Pointer<Image> spkSlice = iW == kPicture.m_iWidth && iH == kPicture.m_iHeight
                                          ? spkImage
                                          : Pointer<Image>(spkImage->Crop(iX, iY, iW, iH));
            auto* pkTexture = new Texture(spkSlice);
            // A screen picture is seen at about its own size.
            pkTexture->Mipmaps = false;
            kPicture.m_kSlices.push_back({pkTexture, iX, iY, iW, iH});
        }
    }
    return kPicture;
}

}  // namespace Wm3
