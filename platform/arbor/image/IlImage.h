#pragma once

#include <memory>
#include <vector>

namespace Wm3 {

class FileIO;

// A decoded picture: its pixels row by row from the top, each of the given
// number of bytes (3: red, green, blue; 4: and alpha).
class IlImage
{
public:
    // The picture file (PNG or JPEG) through the installation's file access,
    // with 3 or 4 bytes per pixel; null, with a log line, when it is missing
    // or cannot be decoded.
    static std::unique_ptr<IlImage> Create(const char* acFile, const FileIO* pkFiles, int iBytesPerPixel);

    int GetWidth() const { return m_iWidth; }
    int GetHeight() const { return m_iHeight; }
    int GetBytesPerPixel() const { return m_iBytesPerPixel; }
    const unsigned char* GetPixels() const { return m_kPixels.data(); }

private:
    IlImage(int iWidth, int iHeight, int iBytesPerPixel, std::vector<unsigned char> kPixels);

    int m_iWidth;
    int m_iHeight;
    int m_iBytesPerPixel;
    std::vector<unsigned char> m_kPixels;
};

}  // namespace Wm3
