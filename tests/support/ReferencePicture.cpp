/*
 * Brings the screenshot and the reference to one pixel format, compares them channel by channel
 * and words the outcome. The shot is saved before the reference is loaded, so an update run
 * compares it with the picture it has just written. Surfaces made here are freed here; pkShot
 * stays the caller's.
 */
#include "tests/support/ReferencePicture.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace {

SDL_Surface* LoadReference(const std::string& rkPath)
{
    SDL_Surface* pkLoaded = IMG_Load(rkPath.c_str());
    if (!pkLoaded)
        return nullptr;
    // This format has four bytes a pixel with the colours in the low 24 bits; PixelAt and the
    // shifts 0, 8 and 16 depend on it.
    SDL_Surface* pkPixels = SDL_ConvertSurfaceFormat(pkLoaded, SDL_PIXELFORMAT_RGB888, 0);
    SDL_FreeSurface(pkLoaded);
    return pkPixels;
}

Uint32 PixelAt(const SDL_Surface* pkSurface, int x, int y)
{
    // Rows lie pitch bytes apart, which can exceed 4 * w, so the row is found in bytes before x
    // counts in pixels.
    return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(pkSurface->pixels) + y * pkSurface->pitch)[x];
}

}  // namespace

std::string CompareWithReferencePicture(SDL_Surface* pkShot, const std::string& rkName,
                                        const std::string& rkReferences, const std::string& rkScreenshots,
                                        const char* acUpdateVariable)
{
    if (!pkShot)
        return "no screenshot";
    SDL_Surface* pkActual = SDL_ConvertSurfaceFormat(pkShot, SDL_PIXELFORMAT_RGB888, 0);
    std::filesystem::create_directories(rkScreenshots);
    IMG_SavePNG(pkActual, (rkScreenshots + "/" + rkName + ".png").c_str());
    const char* acUpdate = std::getenv(acUpdateVariable);
    if (acUpdate && std::string(acUpdate) == "1")
        IMG_SavePNG(pkActual, (rkReferences + "/" + rkName + ".png").c_str());
    SDL_Surface* pkReference = LoadReference(rkReferences + "/" + rkName + ".png");
    std::string kResult;
    if (!pkReference)
    {
        kResult = "no reference " + rkName + ".png";
    }
    else if (pkReference->w != pkActual->w || pkReference->h != pkActual->h)
    {
        kResult = "the size differs from the reference " + rkName;
    }
    else
    {
        long long llDifferent = 0;
        double dSum = 0.0;
        for (int y = 0; y < pkActual->h; ++y)
        {
            for (int x = 0; x < pkActual->w; ++x)
            {
                const Uint32 a = PixelAt(pkActual, x, y);
                const Uint32 b = PixelAt(pkReference, x, y);
                int iMost = 0;
                for (int iShift = 0; iShift < 24; iShift += 8)
                {
                    const int iDelta = std::abs(static_cast<int>((a >> iShift) & 0xFF) - static_cast<int>((b >> iShift) & 0xFF));
                    dSum += iDelta;
                    iMost = std::max(iMost, iDelta);
                }
                // A pixel counts once, by its largest delta: 10, 40 and 5 add 55 to dSum and 1 to
                // llDifferent.
                if (iMost > 32)
                    ++llDifferent;
            }
        }
        const double dPixels = static_cast<double>(pkActual->w) * pkActual->h;
        const double dMean = dSum / (3.0 * dPixels);
        // At 640 x 480, that is 307200 pixels, more than 1536 differing ones fail.
        if (llDifferent > dPixels * 0.005 || dMean >= 1.5)
            kResult = rkName + ": " + std::to_string(llDifferent) + " pixels differ, mean difference " +
                      std::to_string(dMean);
        SDL_FreeSurface(pkReference);
    }
    SDL_FreeSurface(pkActual);
    return kResult;
}

