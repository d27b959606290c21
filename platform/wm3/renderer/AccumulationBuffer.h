#pragma once

#include <vector>

namespace Wm3 {

// A picture in which frames can be summed, so that several sub-frames of a
// recording give one smooth frame: one float per colour channel and pixel.
// Init starts a new sum at the given size.
class AccumulationBuffer
{
public:
    AccumulationBuffer() = default;

    // A sum of no frames (all black) of iWidth x iHeight pixels; an empty
    // buffer for a size below 1.
    void Init(int iWidth, int iHeight);

    int GetWidth() const { return m_iWidth; }
    int GetHeight() const { return m_iHeight; }
    // Red, green and blue of each pixel, row by row from the top.
    const std::vector<float>& GetSum() const { return m_kSum; }

private:
    int m_iWidth = 0;
    int m_iHeight = 0;
    std::vector<float> m_kSum;
};

}  // namespace Wm3
