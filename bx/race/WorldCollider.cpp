/*
 * Answers a segment test with one query of the collision world. The point and normal are written
 * only on a hit, so after false they keep the caller's values.
 */
#include "bx/race/WorldCollider.h"

#include "bx/physics/collision/RaySegmentInfo.h"
#include "bx/physics/collision/System.h"

bool WorldCollider::FindHit(const Wm3::Vector3f& rkFrom, const Wm3::Vector3f& rkTo, Wm3::Vector3f& rkPoint,
                            Wm3::Vector3f& rkNormal) const
{
    if (!m_pkWorld)
        return false;
    Collision::RaySegmentInfo kInfo;
    // Bit 0: the world's soup triangles.
    if (!m_pkWorld->SegmentQuery(kInfo, rkFrom, rkTo, 1u) || kInfo.m_fFraction > 1.0f)
        return false;
    rkPoint = kInfo.m_kPoint;
    rkNormal = kInfo.m_kNormal;
    return true;
}
