#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A screenshot read back as RGBA pixels, rows from the top.
struct Screenshot
{
    int m_iWidth = 0;
    int m_iHeight = 0;
    std::vector<std::uint8_t> m_kPixels;

    // The PNG file; an empty screenshot when it cannot be read.
    static Screenshot Read(const std::string& rkPath);

    bool IsEmpty() const { return m_kPixels.empty(); }
    const std::uint8_t* At(int iX, int iY) const { return &m_kPixels[static_cast<size_t>(4 * (iY * m_iWidth + iX))]; }
};

// How far two screenshots of one size are apart: the mean absolute
// difference over the colour channels (0 to 255), and the share of pixels
// with a channel more than 24 apart.
struct ScreenshotDifference
{
    bool m_bSameSize = false;
    double m_dMean = 0.0;
    double m_dShareOff = 0.0;
};
ScreenshotDifference Compare(const Screenshot& rkA, const Screenshot& rkB);

// The mean absolute difference between rkMixed and alpha x rkOver +
// (1 - alpha) x the colour (red, green, blue, 0 to 255) everywhere.
double MeanDifferenceFromBlend(const Screenshot& rkMixed, const Screenshot& rkOver, double dAlpha,
                               const double adColour[3]);
