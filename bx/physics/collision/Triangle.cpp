// The arithmetic and the order of operations in this file are part of the
// ride contract: every wheel ray goes through this line test.
// Stored rides re-simulate to the same times only while it stays as it is:
// single precision throughout, no unordered container, no order taken from
// pointer values.
#include "bx/physics/collision/Triangle.h"

namespace Collision {

bool Triangle::IntersectLine(float& rfFraction, Wm3::Vector3f& rkPoint, const Wm3::Vector3f& rkFrom,
                             const Wm3::Vector3f& rkTo, const Wm3::Vector3f* akVertex) const
{
    const Wm3::Vector3f& rkA = akVertex[m_auiIndex[0]];
    const Wm3::Vector3f& rkB = akVertex[m_auiIndex[1]];
    const Wm3::Vector3f& rkC = akVertex[m_auiIndex[2]];
    const Wm3::Vector3f kPQ = rkTo - rkFrom;
    const Wm3::Vector3f kPA = rkA - rkFrom;
    const Wm3::Vector3f kPB = rkB - rkFrom;
    const Wm3::Vector3f kPC = rkC - rkFrom;

    const float fU = kPQ.Cross(kPC).Dot(kPB);
    if (fU < 0.0f)
        return false;
    const float fV = kPQ.Cross(kPA).Dot(kPC);
    if (fV < 0.0f)
        return false;
    const float fW = kPQ.Cross(kPB).Dot(kPA);
    if (fW < 0.0f)
        return false;
    const float fSum = fU + fV + fW;
    if (fSum == 0.0f)
        return false;

    rkPoint = (rkA * fU + rkB * fV + rkC * fW) / fSum;
    rfFraction = (rkPoint - rkFrom).Length() / kPQ.Length();
    return true;
}

}  // namespace Collision
