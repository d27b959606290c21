#pragma once

#include "platform/wm3/math/Vector3.h"

namespace Wm3 {
class OutputStream;
}

// The 36 bytes a bike's state is recorded and checked by: its position, its
// main body's linear velocity and its angular velocity W L, each as x, y, z
// little-endian single-precision floats narrowed from the doubles.
struct PhysicsSnapshot
{
    static constexpr int BYTE_QUANTITY = 36;

    Wm3::Vector3f m_kPosition;
    Wm3::Vector3f m_kVelocity;
    Wm3::Vector3f m_kAngularVelocity;

    // Writes the three vectors in that order (bytes 0-11, 12-23, 24-35).
    void Write(Wm3::OutputStream& rkStream) const;
};
