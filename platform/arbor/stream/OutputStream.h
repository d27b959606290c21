#pragma once

#include "platform/wm3/math/Vector3.h"

namespace Wm3 {

// A sink for values written in the object streams' byte form (little-endian
// IEEE floats). The bike writes its state snapshot into one: an
// ArrayOutputStream to record it, a CompareStream to check it.
class OutputStream
{
public:
    virtual ~OutputStream();

    // x, y, z as three 4-byte floats.
    void Write(const Vector3<float>& rkValue);

protected:
    OutputStream() = default;
    OutputStream(const OutputStream&) = default;
    OutputStream& operator=(const OutputStream&) = default;

    // Takes iQuantity bytes, in order.
    virtual void WriteBytes(const unsigned char* aucBytes, int iQuantity) = 0;
};

}  // namespace Wm3
