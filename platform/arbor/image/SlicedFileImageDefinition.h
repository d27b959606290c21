#pragma once

#include <vector>

#include "base/core/String.h"
#include "platform/wm3/image/Texture.h"
#include "platform/wm3/object/Pointer.h"

namespace Wm3 {

class FileIO;

// A picture file shown on the screen at a given size, cut into slices no
// larger than a texture the driver takes (ScreenImage's slice size), so a
// large picture need not fit one texture.
class SlicedFileImageDefinition
{
public:
    // One slice: its texture and the rectangle of the picture it covers, in
    // the picture's pixels from its top left corner.
    struct Slice
    {
        Pointer<Texture> m_spkTexture;
        int m_iX = 0, m_iY = 0, m_iWidth = 0, m_iHeight = 0;
    };

    // A picture: every slice and the picture's size.
    struct Picture
    {
        std::vector<Slice> m_kSlices;
        int m_iWidth = 0, m_iHeight = 0;
    };

    // Shown iWidth x iHeight pixels; the file is an installed image file
    // (PNG, JPEG or DDS), empty for none.
    SlicedFileImageDefinition(int iWidth = 0, int iHeight = 0, const String& rkFile = String());

    int GetWidth() const { return m_iWidth; }
    int GetHeight() const { return m_iHeight; }
    void SetSize(int iWidth, int iHeight);
    const String& GetFile() const { return m_kFile; }
    void SetFile(const String& rkFile) { m_kFile = rkFile; }

    // Reads and decodes the file through rkFiles and cuts it into slices of
    // at most iSliceSize pixels a side (a compressed DDS picture stays one
    // slice). A missing or unreadable file gives a log line naming it and one
    // stand-in slice covering the picture. Safe on a loading thread.
    Picture Load(const FileIO& rkFiles, int iSliceSize) const;

private:
    int m_iWidth;
    int m_iHeight;
    String m_kFile;
};

}  // namespace Wm3
