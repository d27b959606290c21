/*
 * Turns PNG or JPEG bytes into top-down RGBA8 pixels in an Image of one level. The data passes a
 * signature test, then a test of the size its header claims, and only then reaches SDL2_image. The
 * decoded surface is converted to one pixel format, its real size is tested again, and its rows
 * are copied out. Each SDL object is released here on the failing paths as well as on success.
 */
#include "platform/wm3/image/PictureDecoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <climits>
#include <cstring>
#include <utility>
#include <vector>

namespace Wm3 {

namespace {

// Shifts the bytes in, highest first: 0x01 0x2C gives 256 + 44 = 300. Four bytes fit the int only
// while the top bit is clear, which the PNG branch below tests before calling.
int BigEndian(const std::uint8_t* puc, int iBytes)
{
    int iValue = 0;
    for (int i = 0; i < iBytes; ++i)
        iValue = (iValue << 8) | puc[i];
    return iValue;
}

// The size a PNG's header or a JPEG's frame header claims, read before the
// decoder sees the data: a few bytes may claim a picture that would take
// gigabytes and minutes to decode. False when no size is found.
bool ReadClaimedSize(const std::uint8_t* puc, std::size_t uiSize, bool bPng, int& riWidth, int& riHeight)
{
    if (bPng)
    {
        // The signature, then the IHDR chunk: length, type, width, height.
        if (uiSize < 24 || std::memcmp(puc + 12, "IHDR", 4) != 0 || (puc[16] & 0x80) || (puc[20] & 0x80))
            return false;
        riWidth = BigEndian(puc + 16, 4);
        riHeight = BigEndian(puc + 20, 4);
        return true;
    }
    // JPEG: markers after the start of image, up to the first frame header.
    std::size_t i = 2;
    // Each segment needs four bytes here: 0xFF, the marker code and a two-byte length.
    while (i + 4 <= uiSize)
    {
        if (puc[i] != 0xFF)
            return false;
        const std::uint8_t ucMarker = puc[i + 1];
        // Extra 0xFF bytes may pad the space before a marker; step over one and look again.
        if (ucMarker == 0xFF)
        {
            ++i;
            continue;
        }
        const std::size_t uiLength = static_cast<std::size_t>(BigEndian(puc + i + 2, 2));
        // Codes 0xC0 to 0xCF are frame headers, except for 0xC4 (Huffman tables), 0xC8 (reserved)
        // and 0xCC (arithmetic coding settings), whose contents would be misread as a size.
        const bool bFrame = ucMarker >= 0xC0 && ucMarker <= 0xCF && ucMarker != 0xC4 && ucMarker != 0xC8 &&
                            ucMarker != 0xCC;
        if (bFrame)
        {
            // Marker, length and one precision byte take five bytes, then come height and width,
            // two bytes each: nine in all, height first.
            if (i + 9 > uiSize)
                return false;
            riHeight = BigEndian(puc + i + 5, 2);
            riWidth = BigEndian(puc + i + 7, 2);
            return true;
        }
        if (uiLength < 2)
            return false;
        // The length counts its own two bytes but not the marker's two: a segment at 2 with length
        // 16 is followed by one at 20.
        i += 2 + uiLength;
    }
    return false;
}

}  // namespace

Image* DecodePicture(const std::uint8_t* pucBytes, std::size_t uiSize, std::string& rkError)
{
    // SDL takes the size as an int, so a larger count could not be passed on.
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
    // Finding no size is not a refusal: the decoder then judges the data, and the size test after
    // decoding still applies.
    int iClaimedWidth = 0;
    int iClaimedHeight = 0;
    if (ReadClaimedSize(pucBytes, uiSize, bPng, iClaimedWidth, iClaimedHeight) &&
        (iClaimedWidth > Image::MAX_SIDE || iClaimedHeight > Image::MAX_SIDE))
    {
        rkError = "picture size " + std::to_string(iClaimedWidth) + "x" + std::to_string(iClaimedHeight) +
                  " is refused";
        return nullptr;
    }
    // The stream reads the caller's bytes in place, so they must stay valid until decoding ends.
    // The two loaders leave the stream open, hence the close here.
    SDL_RWops* pkSource = SDL_RWFromConstMem(pucBytes, static_cast<int>(uiSize));
    SDL_Surface* pkLoaded = pkSource ? (bPng ? IMG_LoadPNG_RW(pkSource) : IMG_LoadJPG_RW(pkSource)) : nullptr;
    if (pkSource)
        SDL_RWclose(pkSource);
    if (!pkLoaded)
    {
        rkError = std::string("not a readable picture: ") + IMG_GetError();
        return nullptr;
    }
    // RGBA32 means red, green, blue, alpha in memory order on any byte order, which is the layout
    // of Image::RGBA8.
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
        // A surface row may be longer than its pixels (pitch), so rows are copied one at a time
        // into the tightly packed buffer.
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
