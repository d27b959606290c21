/*
 * Sizes and zeroes the sum: 4 x 2 pixels give 24 floats, a width of 0 gives none.
 */
#include "platform/wm3/renderer/AccumulationBuffer.h"

#include <cstddef>

namespace Wm3 {

void AccumulationBuffer::Init(int iWidth, int iHeight)
{
    const bool bEmpty = iWidth < 1 || iHeight < 1;
    m_iWidth = bEmpty ? 0 : iWidth;
    m_iHeight = bEmpty ? 0 : iHeight;
    m_kSum.assign(static_cast<std::size_t>(m_iWidth) * static_cast<std::size_t>(m_iHeight) * 3u, 0.0f);
}

}  // namespace Wm3
