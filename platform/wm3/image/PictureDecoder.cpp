#include "platform/wm3/image/PictureDecoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <climits>
#include <cstring>
#include <utility>
#include <vector>

namespace Wm3 {

Image* DecodePicture(const std::uint8_t* pucBytes, std::size_t uiSize, std::string& rkError)
{
    if (uiSize == 0 || uiSize > static_cast<std::size_t>(INT_MAX))
    {
        rkError = "no picture data";
        return nullptr;
    }
    // Only the two formats pictures come in: SDL2_image's other readers
    // (SVG, TGA, ...) never see installation data.
    const bool bPng = uiSize >= 8 && std::memcmp(pucBytes, "\x89PNG\r\n\x1a\n", 8) == 0;
    const bool bJpeg = uiSize >= 3 && pucBytes[0] == 0xFF && pucBytes[1] == 0xD8 && pucBytes[2] == 0xFF;
    if (!bPng && !bJpeg)
    {
        rkError = "neither a PNG nor a JPEG picture";
        return nullptr;
    }
    SDL_RWops* pkSource = SDL_RWFromConstMem(pucBytes, static_cast<int>(uiSize));
    SDL_Surface* pkLoaded = pkSource ? (bPng ? IMG_LoadPNG_RW(pkSource) : IMG_LoadJPG_RW(pkSource)) : nullptr;
    if (pkSource)
        SDL_RWclose(pkSource);
    if (!pkLoaded)
    {
        rkError = std::string("not a readable picture: ") + IMG_GetError();
        return nullptr;
    }
    SDL_Surface* pkSurface = SDL_ConvertSurfaceFormat(pkLoaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(pkLoaded);
    if (!pkSurface)
    {
        rkError = std::string("picture conversion failed: ") + SDL_GetError();
        return nullptr;
    }
    const int iWidth = pkSurface->w;
    const int iHeight = pkSurface->h;
    Image* pkImage = nullptr;
    if (iWidth <= 0 || iHeight <= 0 || iWidth > Image::MAX_SIDE || iHeight > Image::MAX_SIDE)
    {
        rkError = "picture size " + std::to_string(iWidth) + "x" + std::to_string(iHeight) + " is refused";
    }
    else
    {
        std::vector<std::uint8_t> kPixels(Image::LevelBytes(Image::RGBA8, iWidth, iHeight));
        SDL_LockSurface(pkSurface);
        const std::size_t uiRow = static_cast<std::size_t>(4 * iWidth);
        for (int r = 0; r < iHeight; ++r)
            std::memcpy(&kPixels[static_cast<std::size_t>(r) * uiRow],
                        static_cast<const std::uint8_t*>(pkSurface->pixels) + static_cast<std::ptrdiff_t>(r) * pkSurface->pitch,
                        uiRow);
        SDL_UnlockSurface(pkSurface);
        std::vector<std::vector<std::uint8_t>> kLevels;
        kLevels.push_back(std::move(kPixels));
        pkImage = new Image(Image::RGBA8, iWidth, iHeight, std::move(kLevels));
    }
    SDL_FreeSurface(pkSurface);
    return pkImage;
}

}  // namespace Wm3
