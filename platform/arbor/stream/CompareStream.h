#pragma once

#include <vector>

#include "base/core/TArray.h"
#include "platform/arbor/stream/OutputStream.h"

namespace Wm3 {

// An output stream that compares what is written with given bytes, without
// keeping it.
class CompareStream : public OutputStream
{
public:
    // Compares against a copy of rkExpected.
    explicit CompareStream(const TArray<unsigned char>& rkExpected);

    // True when a written byte differed from the expected one at its place,
    // or when more or fewer bytes were written than expected.
    bool IsDifferent() const;

protected:
    void WriteBytes(const unsigned char* aucBytes, int iQuantity) override;

private:
    std::vector<unsigned char> m_kExpected;
    size_t m_uiWritten;
    bool m_bDiffered;
};

}  // namespace Wm3
