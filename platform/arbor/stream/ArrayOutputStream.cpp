#include "platform/arbor/stream/ArrayOutputStream.h"

namespace Wm3 {

// Room for one bike snapshot (three vectors) before the array grows.
ArrayOutputStream::ArrayOutputStream() : m_kBytes(36, 36) {}

void ArrayOutputStream::WriteBytes(const unsigned char* aucBytes, int iQuantity)
{
    for (int i = 0; i < iQuantity; ++i)
        m_kBytes.Append(aucBytes[i]);
}

}  // namespace Wm3
