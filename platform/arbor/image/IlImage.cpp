#include "platform/arbor/image/IlImage.h"

#include "base/log/Log.h"
#include "platform/arbor/file/FileIO.h"

#include <SDL.h>
#include <SDL_image.h>

#include <climits>
#include <cstring>

namespace Wm3 {

IlImage::IlImage(int iWidth, int iHeight, int iBytesPerPixel, std::vector<unsigned char> kPixels)
    : m_iWidth(iWidth), m_iHeight(iHeight), m_iBytesPerPixel(iBytesPerPixel), m_kPixels(std::move(kPixels))
{
}

std::unique_ptr<IlImage> IlImage::Create(const char* acFile, const FileIO* pkFiles, int iBytesPerPixel)
{
    if (!acFile || !pkFiles || (iBytesPerPixel != 3 && iBytesPerPixel != 4))
        return nullptr;
    std::vector<char> kBytes;
    if (!pkFiles->Load(acFile, kBytes) || kBytes.empty() || kBytes.size() > INT_MAX)
    {
        LogError("image %s could not be read", acFile);
        return nullptr;
    }
    SDL_Surface* pkDecoded = IMG_Load_RW(SDL_RWFromConstMem(kBytes.data(), static_cast<int>(kBytes.size())), 1);
    if (!pkDecoded)
    {
        LogError("image %s could not be decoded: %s", acFile, IMG_GetError());
        return nullptr;
    }
    SDL_Surface* pkPixels =
        SDL_ConvertSurfaceFormat(pkDecoded, iBytesPerPixel == 3 ? SDL_PIXELFORMAT_RGB24 : SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(pkDecoded);
    if (!pkPixels)
    {
        LogError("image %s could not be converted: %s", acFile, SDL_GetError());
        return nullptr;
    }
    const size_t uiRow = static_cast<size_t>(pkPixels->w) * static_cast<size_t>(iBytesPerPixel);
    std::vector<unsigned char> kPixels(uiRow * static_cast<size_t>(pkPixels->h));
    for (int y = 0; y < pkPixels->h; ++y)
        std::memcpy(kPixels.data() + uiRow * static_cast<size_t>(y),
                    static_cast<const unsigned char*>(pkPixels->pixels) + static_cast<size_t>(y) * pkPixels->pitch, uiRow);
    std::unique_ptr<IlImage> pkImage(new IlImage(pkPixels->w, pkPixels->h, iBytesPerPixel, std::move(kPixels)));
    SDL_FreeSurface(pkPixels);
    return pkImage;
}

}  // namespace Wm3
