/*
 * Decodes an image into a grid of one byte per pixel and answers which value lies under a ground
 * point. One pixel covers one unit of x and z, with column 0 and row 0 starting at the given
 * origin.
 */
#include "tools/race_runner/ImageTrackArea.h"

#include <SDL_image.h>

#include <cmath>
#include <memory>

namespace {

struct SurfaceRelease
{
    void operator()(SDL_Surface* pkSurface) const { SDL_FreeSurface(pkSurface); }
};

}  // namespace

bool ImageTrackArea::Load(const std::vector<char>& rkBytes, float fX0, float fZ0, std::string& rkError)
{
    // The last argument makes SDL_image close the memory stream, also when decoding fails.
    std::unique_ptr<SDL_Surface, SurfaceRelease> spkImage(
        IMG_Load_RW(SDL_RWFromConstMem(rkBytes.data(), static_cast<int>(rkBytes.size())), 1));
    if (!spkImage)
    {
        rkError = std::string("the track-area image does not decode: ") + IMG_GetError();
        return false;
    }
    std::unique_ptr<SDL_Surface, SurfaceRelease> spkRgb(SDL_ConvertSurfaceFormat(spkImage.get(), SDL_PIXELFORMAT_RGB24, 0));
    if (!spkRgb)
    {
        rkError = std::string("the track-area image does not convert: ") + SDL_GetError();
        return false;
    }
    // The members change only from here on, so a failed load leaves the earlier map as it was.
    m_iWidth = spkRgb->w;
    m_iHeight = spkRgb->h;
    m_fX0 = fX0;
    m_fZ0 = fZ0;
    m_kValues.assign(static_cast<size_t>(m_iWidth) * static_cast<size_t>(m_iHeight), 0);
    const auto* pucPixels = static_cast<const unsigned char*>(spkRgb->pixels);
    for (int r = 0; r < m_iHeight; ++r)
    {
        // Only the red channel is kept. Rows are stepped by the pitch, which may be more than
        // three times the width.
        for (int c = 0; c < m_iWidth; ++c)
            m_kValues[static_cast<size_t>(r) * m_iWidth + c] = pucPixels[r * spkRgb->pitch + 3 * c];
    }
    return true;
}

int ImageTrackArea::GetFeature(float fX, float fZ) const
{
    // Rounded down, not towards zero: with an origin of -64, x = -62.5 is column 1, and x = -64.5
    // is column -1, outside, instead of column 0.
    const float fC = std::floor(fX - m_fX0);
    const float fR = std::floor(fZ - m_fZ0);
    // Compared as floats first, so that far or non-finite points never
    // reach an integer conversion.
    if (!(fC >= 0.0f && fC < static_cast<float>(m_iWidth) && fR >= 0.0f && fR < static_cast<float>(m_iHeight)))
        return 0;
    return m_kValues[static_cast<size_t>(fR) * m_iWidth + static_cast<size_t>(fC)];
}
