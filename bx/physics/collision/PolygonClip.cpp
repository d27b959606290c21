// The arithmetic and the order of operations in this file are part of the
// ride contract: hull contacts and the filing of track triangles depend on
// every emitted point and on the duplicate rule.
// Stored rides re-simulate to the same times only while it stays as it is:
// single precision throughout, no unordered container, no order taken from
// pointer values.
#include "bx/physics/collision/PolygonClip.h"

#include <cmath>

namespace Collision {

namespace {

bool Differs(const Wm3::Vector3f& rkFirst, const Wm3::Vector3f& rkSecond)
{
    return std::fabs(rkFirst.X() - rkSecond.X()) > CLIP_POINT_TOLERANCE ||
           std::fabs(rkFirst.Y() - rkSecond.Y()) > CLIP_POINT_TOLERANCE ||
           std::fabs(rkFirst.Z() - rkSecond.Z()) > CLIP_POINT_TOLERANCE;
}

}  // namespace

int ClipPolygon(const ClipPlane& rkPlane, const Wm3::Vector3f* akIn, int iInQuantity, Wm3::Vector3f* akOut,
                int iCapacity)
{
    const Wm3::Vector3f& rkNormal = rkPlane.m_kNormal;
    const float fOffset = rkPlane.m_fOffset;
    int iEmitted = 0;
    for (int i = 0; i < iInQuantity && iEmitted + 2 <= iCapacity; ++i)
    {
        const Wm3::Vector3f& rkP = akIn[i];
        const Wm3::Vector3f& rkQ = akIn[i + 1 < iInQuantity ? i + 1 : 0];
        const float fDistanceP = rkNormal.Dot(rkP);
        const float fDistanceQ = rkNormal.Dot(rkQ);
        const bool bInsideP = fDistanceP <= fOffset;
        const bool bInsideQ = fDistanceQ <= fOffset;
        if (bInsideP && bInsideQ)
        {
            akOut[iEmitted++] = rkP;
            akOut[iEmitted++] = rkQ;
        }
        else if (bInsideP || bInsideQ)
        {
            const float fT = (fOffset - fDistanceP) / (fDistanceQ - fDistanceP);
            const Wm3::Vector3f kCrossing = rkP + (rkQ - rkP) * fT;
            akOut[iEmitted++] = bInsideP ? rkP : kCrossing;
            akOut[iEmitted++] = bInsideP ? kCrossing : rkQ;
        }
    }

    int iKept = 0;
    for (int i = 0; i < iEmitted; ++i)
    {
        if (iKept == 0 || Differs(akOut[i], akOut[iKept - 1]))
            akOut[iKept++] = akOut[i];
    }
    // The polygon is closed: points at its end that repeat its first point
    // are duplicates too. (An edge lying on the plane whose far vertex is the
    // input's last point emits that edge's first point twice at the end, the
    // first time right after the edge's other point.)
    while (iKept > 1 && !Differs(akOut[iKept - 1], akOut[0]))
        --iKept;
    return iKept;
}

}  // namespace Collision
