/*
 * Turns a picture file into pixels and measures how far such pixels are apart. Read's result feeds
 * both measures, which walk the buffers four bytes a pixel and leave out the fourth, alpha. A
 * failed read travels on as an empty screenshot, which each measure handles before dividing by the
 * pixel count.
 */
#include "tests/window/Screenshot.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "platform/wm3/image/PictureDecoder.h"

Screenshot Screenshot::Read(const std::string& rkPath)
{
    std::ifstream kFile(rkPath, std::ios::binary);
    const std::vector<std::uint8_t> kBytes((std::istreambuf_iterator<char>(kFile)), std::istreambuf_iterator<char>());
    std::string kError;
    Wm3::Pointer<Wm3::Image> spkImage = Wm3::DecodePicture(kBytes.data(), kBytes.size(), kError);
    Screenshot kShot;
    if (!spkImage)
        return kShot;
    kShot.m_iWidth = spkImage->GetWidth();
    kShot.m_iHeight = spkImage->GetHeight();
    kShot.m_kPixels = spkImage->GetLevel(0);
    return kShot;
}

ScreenshotDifference Compare(const Screenshot& rkA, const Screenshot& rkB)
{
    ScreenshotDifference kDifference;
    // Two failed reads are both 0 x 0, so without the emptiness test they would count as a match.
    kDifference.m_bSameSize = rkA.m_iWidth == rkB.m_iWidth && rkA.m_iHeight == rkB.m_iHeight && !rkA.IsEmpty();
    if (!kDifference.m_bSameSize)
        return kDifference;
    double dSum = 0.0;
    std::size_t uiOff = 0;
    const std::size_t uiPixels = rkA.m_kPixels.size() / 4;
    for (std::size_t i = 0; i < uiPixels; ++i)
    {
        bool bOff = false;
        for (std::size_t k = 0; k < 3; ++k)
        {
            const int iDelta = std::abs(rkA.m_kPixels[4 * i + k] - rkB.m_kPixels[4 * i + k]);
            dSum += iDelta;
            // One channel is enough, and a pixel counts once: deltas 30, 0, 0 in one of 100 pixels
            // give a share of 0.01 and a mean of 30 / 300 = 0.1.
            bOff = bOff || iDelta > 24;
        }
        uiOff += bOff ? 1 : 0;
    }
    kDifference.m_dMean = dSum / static_cast<double>(3 * uiPixels);
    kDifference.m_dShareOff = static_cast<double>(uiOff) / static_cast<double>(uiPixels);
    return kDifference;
}

double MeanDifferenceFromBlend(const Screenshot& rkMixed, const Screenshot& rkOver, double dAlpha,
                               const double adColour[3])
{
    if (rkMixed.m_kPixels.size() != rkOver.m_kPixels.size() || rkMixed.IsEmpty())
        return 255.0;
    double dSum = 0.0;
    const std::size_t uiPixels = rkMixed.m_kPixels.size() / 4;
    for (std::size_t i = 0; i < uiPixels; ++i)
    {
        // The blend stays unrounded: alpha 0.5 over 201 with colour 100 expects 150.5, so a stored
        // 150 adds 0.5.
        for (std::size_t k = 0; k < 3; ++k)
            dSum += std::fabs(rkMixed.m_kPixels[4 * i + k] -
                              (dAlpha * rkOver.m_kPixels[4 * i + k] + (1.0 - dAlpha) * adColour[k]));
    }
    return dSum / static_cast<double>(3 * uiPixels);
}
