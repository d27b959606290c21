#pragma once

#include <cstddef>
#include <vector>

// An image made by the generator: rows from the top, each pixel one grey
// byte (stored with a grey palette, so the index is the grey value), three
// bytes red, green, blue, or four with alpha last.
struct Image
{
    Image(int iWidth, int iHeight, int iChannels, unsigned char ucFill = 0);

    unsigned char* GetPixel(int iColumn, int iRow)
    {
        return &m_kBytes[(static_cast<std::size_t>(iRow) * static_cast<std::size_t>(m_iWidth) + static_cast<std::size_t>(iColumn)) *
                         static_cast<std::size_t>(m_iChannels)];
    }

    int m_iWidth;
    int m_iHeight;
    int m_iChannels;
    std::vector<unsigned char> m_kBytes;
};

// The image as PNG or JPEG file bytes (SDL2_image's writers); empty, with a
// message on stderr, when encoding fails.
std::vector<unsigned char> EncodePng(const Image& rkImage);
std::vector<unsigned char> EncodeJpeg(const Image& rkImage, int iQuality);
