/*
 * Turns an image in memory into PNG or JPEG bytes through SDL2_image. Both encoders pass a small
 * writer function to Encode, which wraps the pixels in an SDL surface, lets the writer fill a
 * memory stream and cuts the buffer to the length written.
 */
#include "tools/demo/ImageFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <memory>

namespace {

struct SurfaceRelease
{
    void operator()(SDL_Surface* pkSurface) const { SDL_FreeSurface(pkSurface); }
};
using SurfacePointer = std::unique_ptr<SDL_Surface, SurfaceRelease>;

// A surface over the image's bytes (not copied); grey images get a grey
// palette.
SurfacePointer MakeSurface(const Image& rkImage)
{
    // RGBA32 names the byte order red, green, blue, alpha on either endianness. Any channel count
    // other than 1 and 3 is treated as four.
    const Uint32 uiFormat = rkImage.m_iChannels == 1   ? SDL_PIXELFORMAT_INDEX8
                            : rkImage.m_iChannels == 3 ? SDL_PIXELFORMAT_RGB24
                                                       : SDL_PIXELFORMAT_RGBA32;
    // The surface borrows the pixels, so the image must outlive it. Rows are packed, hence a pitch
    // of width times channels.
    SurfacePointer spkSurface(SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<unsigned char*>(rkImage.m_kBytes.data()), rkImage.m_iWidth, rkImage.m_iHeight,
        8 * rkImage.m_iChannels, rkImage.m_iWidth * rkImage.m_iChannels, uiFormat));
    if (spkSurface && rkImage.m_iChannels == 1)
    {
        SDL_Color akGrey[256];
        for (int i = 0; i < 256; ++i)
            akGrey[i] = SDL_Color{static_cast<Uint8>(i), static_cast<Uint8>(i), static_cast<Uint8>(i), 255};
        SDL_SetPaletteColors(spkSurface->format->palette, akGrey, 0, 256);
    }
    return spkSurface;
}

// Runs the writer into a memory block big enough for any encoding of the
// image and gives the bytes it wrote.
template <class Writer>
std::vector<unsigned char> Encode(const Image& rkImage, const char* acFormat, Writer oWriter)
{
    SurfacePointer spkSurface = MakeSurface(rkImage);
    // The memory stream cannot grow, so the room is set beforehand: a 256 x 256 image with four
    // channels gets 2 * 262144 + 65536 = 589824 bytes.
    std::vector<unsigned char> kBuffer(2 * rkImage.m_kBytes.size() + 65536);
    SDL_RWops* pkOut = SDL_RWFromMem(kBuffer.data(), static_cast<int>(kBuffer.size()));
    const bool bWritten = spkSurface && pkOut && oWriter(spkSurface.get(), pkOut) == 0;
    // The stream's position is the number of bytes written, and it has to be read before closing.
    const Sint64 iSize = pkOut ? SDL_RWtell(pkOut) : -1;
    if (pkOut)
        SDL_RWclose(pkOut);
    if (!bWritten || iSize <= 0)
    {
        std::fprintf(stderr, "make_demo: cannot encode a %dx%d %s image: %s\n", rkImage.m_iWidth,
                     rkImage.m_iHeight, acFormat, SDL_GetError());
        return {};
    }
    kBuffer.resize(static_cast<size_t>(iSize));
    return kBuffer;
}

}  // namespace

Image::Image(int iWidth, int iHeight, int iChannels, unsigned char ucFill)
    : m_iWidth(iWidth), m_iHeight(iHeight), m_iChannels(iChannels),
      m_kBytes(static_cast<size_t>(iWidth) * static_cast<size_t>(iHeight) * static_cast<size_t>(iChannels), ucFill)
{
}

std::vector<unsigned char> EncodePng(const Image& rkImage)
{
    return Encode(rkImage, "PNG", [](SDL_Surface* pkSurface, SDL_RWops* pkOut) {
        // The 0 tells the writer not to close the stream, which Encode still needs.
        return IMG_SavePNG_RW(pkSurface, pkOut, 0);
    });
}

std::vector<unsigned char> EncodeJpeg(const Image& rkImage, int iQuality)
{
    return Encode(rkImage, "JPEG", [iQuality](SDL_Surface* pkSurface, SDL_RWops* pkOut) {
        return IMG_SaveJPG_RW(pkSurface, pkOut, 0, iQuality);
    });
}
