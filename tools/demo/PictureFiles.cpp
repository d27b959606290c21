/*
 * Draws the demo's pictures pixel by pixel from formulas, encodes them in memory as JPEG, PNG or
 * DDS and adds the bytes to the demo files under fixed paths. DrawLandscape serves several
 * pictures, varied by its shift, and is also the backdrop that DrawSplash paints over. The drawing
 * functions set colours through SetColour, apart from DrawSpot, which writes alpha alone. Nothing
 * is random, so the same arguments give the same pixels.
 */
#include "tools/demo/PictureFiles.h"

#include <algorithm>
#include <string>

#include "platform/wm3/math/Math.h"
#include "tools/demo/AppConfigFile.h"
#include "tools/demo/DdsEncoding.h"
#include "tools/demo/ImageFile.h"

namespace {

using Wm3::Mathf;

// Writes the first three bytes only, so the alpha of a four-channel image keeps its value. Colours
// are given as 0 to 1 and may overshoot: the clamp keeps the conversion to a byte in range, and
// fractions are cut off, so 0.5 becomes 127.
void SetColour(Image& rkImage, int c, int r, float fRed, float fGreen, float fBlue)
{
    unsigned char* pucPixel = rkImage.GetPixel(c, r);
    const float afColour[3] = {fRed, fGreen, fBlue};
    for (int k = 0; k < 3; ++k)
        pucPixel[k] = static_cast<unsigned char>(std::clamp(afColour[k], 0.0f, 1.0f) * 255.0f);
}

// A ridge line's height (0 bottom, 1 top) at x in 0 .. 1.
float Ridge(float fX, float fBase, float fScale, float fShift)
{
    // The three weights add up to 1, so the height stays within fScale of fBase. The far ridge
    // (0.55, 0.12) thus lies between 0.43 and 0.67 and the near one (0.35, 0.06) between 0.29 and
    // 0.41: they never cross, and both stay above the meadow's edge at 0.2.
    return fBase + fScale * (0.5f * Mathf::Sin(7.0f * fX + fShift) + 0.3f * Mathf::Sin(17.0f * fX + 2.0f * fShift) +
                             0.2f * Mathf::Sin(41.0f * fX + 3.0f * fShift));
}

// Sky fading to the horizon, far mountains, near hills and a meadow.
Image DrawLandscape(int iWidth, int iHeight, float fShift)
{
    Image kImage(iWidth, iHeight, 3);
    for (int c = 0; c < iWidth; ++c)
    {
        // A fraction of the width, so the ridges keep their shape at any picture size.
        const float fX = static_cast<float>(c) / static_cast<float>(iWidth);
        const float fFar = Ridge(fX, 0.55f, 0.12f, fShift);
        const float fNear = Ridge(fX, 0.35f, 0.06f, fShift + 1.7f);
        for (int r = 0; r < iHeight; ++r)
        {
            // Rows count downwards but heights upwards: row 0 gives 1 and the last row 1 /
            // iHeight.
            const float fY = 1.0f - static_cast<float>(r) / static_cast<float>(iHeight);
            // The tests run from the top layer down, so each branch may rely on the pixel being
            // below the ridges already tested.
            if (fY > fFar)
                SetColour(kImage, c, r, 0.45f + 0.4f * (1.0f - fY), 0.65f + 0.25f * (1.0f - fY), 0.95f);
            else if (fY > fNear)
                SetColour(kImage, c, r, 0.45f, 0.5f, 0.6f + 0.3f * (fY - fNear));
            else if (fY > 0.2f)
                SetColour(kImage, c, r, 0.25f, 0.45f + 0.5f * (fY - 0.2f), 0.2f);
            else
                SetColour(kImage, c, r, 0.35f, 0.6f - fY, 0.25f);
        }
    }
    return kImage;
}

// Only the alpha is written here; the colour stays at the fill value of 255.
Image DrawSpot(int iSize)
{
    Image kImage(iSize, iSize, 4, 255);
    const float fHalf = 0.5f * static_cast<float>(iSize);
    for (int r = 0; r < iSize; ++r)
    {
        for (int c = 0; c < iSize; ++c)
        {
            // Measured from the pixel's middle, which makes the spot symmetrical: with 64 pixels,
            // columns 0 and 63 give -0.984 and +0.984.
            const float fDX = (static_cast<float>(c) + 0.5f - fHalf) / fHalf;
            const float fDY = (static_cast<float>(r) + 0.5f - fHalf) / fHalf;
            // The corners lie further than 1 from the middle, where the clamp holds the alpha at
            // 0.
            const float fAlpha = std::clamp(1.0f - Mathf::Sqrt(fDX * fDX + fDY * fDY), 0.0f, 1.0f);
            // Squaring softens the rim: halfway out, 0.5 becomes 0.25 and the byte 63.
            kImage.GetPixel(c, r)[3] = static_cast<unsigned char>(fAlpha * fAlpha * 255.0f);
        }
    }
    return kImage;
}

// Dust: light sandy brown, mottled (its alpha comes from the alpha spot).
Image DrawDust(int iSize)
{
    Image kImage(iSize, iSize, 4, 255);
    for (int r = 0; r < iSize; ++r)
    {
        for (int c = 0; c < iSize; ++c)
        {
            // The product of the sines lies in -1 to 1, so the brightness varies between 0.7 and
            // 1.
            const float fMottle = 0.85f + 0.15f * Mathf::Sin(0.9f * static_cast<float>(c)) * Mathf::Sin(0.7f * static_cast<float>(r));
            SetColour(kImage, c, r, 0.72f * fMottle, 0.62f * fMottle, 0.48f * fMottle);
        }
    }
    return kImage;
}

// Diagonal stripes in the board's two colours with a light band across.
Image DrawAdBoard(int iAd)
{
    Image kImage(128, 64, 3);
    // Board 1 gets a stripe green of 0.6 and a blue of 0.9. SetColour caps the sums at 1, so blue
    // is full from id 2 and green from id 3, and higher ids look like 3.
    const float fHue = 0.3f * static_cast<float>(iAd);
    for (int r = 0; r < 64; ++r)
    {
        for (int c = 0; c < 128; ++c)
        {
            // Stripes are 16 pixels wide along a row and move one pixel to the left with each row
            // down, which makes them diagonal.
            const bool bStripe = ((c + r) / 16) % 2 == 0;
            const bool bBand = r >= 24 && r < 40;
            if (bBand)
                SetColour(kImage, c, r, 0.95f, 0.95f, 0.9f);
            else if (bStripe)
                SetColour(kImage, c, r, 0.9f, 0.3f + fHue, 0.1f);
            else
                SetColour(kImage, c, r, 0.1f, 0.2f, 0.6f + fHue);
        }
    }
    return kImage;
}

// A bike's outline (two wheels, a frame) in front of a sunset over hills,
// in one of two colourings.
Image DrawSplash(int iWidth, int iHeight, int iVariant)
{
    // Shifts 3 and 4 give the two splash pictures other hills than the plain landscapes, which use
    // 0 to 2.
    Image kImage = DrawLandscape(iWidth, iHeight, 3.0f + static_cast<float>(iVariant));
    const float fW = static_cast<float>(iWidth), fH = static_cast<float>(iHeight);
    // Sizes follow the picture: at 800 x 600 the wheels have a radius of 84 pixels and their hubs
    // lie at x 288 and 512, y 372.
    const float fWheel = 0.14f * fH;
    const float afWheelX[2] = {0.36f * fW, 0.64f * fW};
    const float fWheelY = 0.62f * fH;
    const float fInk = iVariant == 0 ? 0.1f : 0.9f;
    for (int r = 0; r < iHeight; ++r)
    {
        // Counts downwards from the top here, unlike fY in DrawLandscape.
        const float fY = static_cast<float>(r);
        for (int c = 0; c < iWidth; ++c)
        {
            const float fX = static_cast<float>(c);
            // The sky glows warmer towards the horizon.
            if (fY < 0.45f * fH)
            {
                unsigned char* pucPixel = kImage.GetPixel(c, r);
                // Runs from 0 at the top towards 1 at row 270 of 600, adding red and taking away
                // up to half the blue. Far peaks reaching above that row are tinted too.
                const float fGlow = fY / (0.45f * fH);
                SetColour(kImage, c, r, std::min(1.0f, pucPixel[0] / 255.0f + 0.5f * fGlow), pucPixel[1] / 255.0f,
                          pucPixel[2] / 255.0f * (1.0f - 0.5f * fGlow));
            }
            bool bInk = false;
            for (float fWheelX : afWheelX)
            {
                const float fDistance = Mathf::Sqrt((fX - fWheelX) * (fX - fWheelX) + (fY - fWheelY) * (fY - fWheelY));
                // Inks only a thin rim, 76.8 to 84 pixels from the hub at 600 rows.
                bInk = bInk || (fDistance > fWheel - 0.012f * fH && fDistance < fWheel);
            }
            // The frame: a triangle from the rear hub over the crank to the
            // handlebar, as thick strokes.
            const float afLines[3][4] = {{afWheelX[0], fWheelY, 0.5f * fW, fWheelY},
                                         {0.5f * fW, fWheelY, 0.6f * fW, 0.42f * fH},
                                         {afWheelX[0], fWheelY, 0.6f * fW, 0.42f * fH}};
            for (const auto& afLine : afLines)
            {
                const float fDX = afLine[2] - afLine[0], fDY = afLine[3] - afLine[1];
                // The nearest point of the stroke, as a fraction of its length. The clamp keeps it
                // between the end points, which gives round ends; the division needs the two ends
                // to differ.
                const float fT = std::clamp(((fX - afLine[0]) * fDX + (fY - afLine[1]) * fDY) / (fDX * fDX + fDY * fDY), 0.0f, 1.0f);
                const float fPX = afLine[0] + fT * fDX - fX, fPY = afLine[1] + fT * fDY - fY;
                // Compares squares to save a root: at 600 rows the limit is 14.4, a stroke
                // reaching about 3.8 pixels to either side.
                bInk = bInk || fPX * fPX + fPY * fPY < 0.00004f * fH * fH;
            }
            if (bInk)
                SetColour(kImage, c, r, fInk, fInk, fInk);
        }
    }
    return kImage;
}

// Empty bytes count as a failed encoding, and nothing is added for them.
bool AddEncoded(DemoFiles& rkFiles, const std::string& rkPath, const std::vector<unsigned char>& rkBytes)
{
    return !rkBytes.empty() && rkFiles.Add(rkPath, rkBytes);
}

}  // namespace

bool AddPictureFiles(DemoFiles& rkFiles)
{
    // The settings window's picture fits its picture column (290 x 412).
    bool bAdded = AddEncoded(rkFiles, "textures/launcher.jpg", EncodeJpeg(DrawLandscape(270, 390, 0.0f), 90)) &&
                  AddEncoded(rkFiles, "gui/loadingscreen.jpg", EncodeJpeg(DrawLandscape(800, 600, 1.0f), 85)) &&
                  AddEncoded(rkFiles, "gui/gui_menuimage.jpg", EncodeJpeg(DrawLandscape(800, 600, 2.0f), 85)) &&
                  AddEncoded(rkFiles, "gui/splash1.jpg", EncodeJpeg(DrawSplash(800, 600, 0), 85)) &&
                  AddEncoded(rkFiles, "gui/splash2.jpg", EncodeJpeg(DrawSplash(800, 600, 1), 85)) &&
                  AddEncoded(rkFiles, "textures/alphaspot.png", EncodePng(DrawSpot(64))) &&
                  AddEncoded(rkFiles, "textures/dust.dds", EncodeDds(DrawDust(32)));
    // After a failure the loop still runs through the ids, but the test of bAdded keeps further
    // boards from being drawn or added.
    for (int iAd : GetDemoAdIds())
        bAdded = bAdded && AddEncoded(rkFiles, "textures/ads/ad" + std::to_string(iAd) + ".png", EncodePng(DrawAdBoard(iAd)));
    return bAdded;
}
