#pragma once

#include "base/core/TArray.h"
#include "platform/arbor/stream/OutputStream.h"

namespace Wm3 {

// An output stream that keeps what is written, in order.
class ArrayOutputStream : public OutputStream
{
public:
    ArrayOutputStream();

    // Every byte written so far.
    const TArray<unsigned char>& GetArray() const { return m_kBytes; }

protected:
    void WriteBytes(const unsigned char* aucBytes, int iQuantity) override;

private:
    TArray<unsigned char> m_kBytes;
};

}  // namespace Wm3
