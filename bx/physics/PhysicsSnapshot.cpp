/*
 * Writes a snapshot's vectors in the fixed order its byte layout promises.
 */
#include "bx/physics/PhysicsSnapshot.h"

#include "platform/arbor/stream/OutputStream.h"

void PhysicsSnapshot::Write(Wm3::OutputStream& rkStream) const
{
    rkStream.Write(m_kPosition);
    rkStream.Write(m_kVelocity);
    rkStream.Write(m_kAngularVelocity);
}
