/*
 * Compares bytes by position as they arrive, keeping a running count and a flag that, once set,
 * stays set.
 */
#include "platform/arbor/stream/CompareStream.h"

namespace Wm3 {

CompareStream::CompareStream(const TArray<unsigned char>& rkExpected)
    : m_kExpected(rkExpected.GetArray(), rkExpected.GetArray() + rkExpected.GetQuantity()), m_uiWritten(0),
      m_bDiffered(false)
{
}

bool CompareStream::IsDifferent() const
{
    // The count catches short output: 30 matching bytes out of 36 leave the flag clear.
    return m_bDiffered || m_uiWritten != m_kExpected.size();
}

void CompareStream::WriteBytes(const unsigned char* aucBytes, int iQuantity)
{
    for (int i = 0; i < iQuantity; ++i, ++m_uiWritten)
    {
        if (m_uiWritten >= m_kExpected.size() || m_kExpected[m_uiWritten] != aucBytes[i])
            m_bDiffered = true;
    }
}

}  // namespace Wm3
