/*
 * Carries the result of a segment query; SetHit copies another result's hit field by field,
 * including the material, which is declared outside this class.
 */
#include "bx/physics/collision/RaySegmentInfo.h"

namespace Collision {

const Wm3::Rtti RaySegmentInfo::TYPE("Collision.RaySegmentInfo", &Info::TYPE);

RaySegmentInfo::~RaySegmentInfo() = default;

const Wm3::Rtti& RaySegmentInfo::GetType() const
{
    return TYPE;
}

void RaySegmentInfo::SetHit(const RaySegmentInfo& rkHit)
{
    m_pkMaterial = rkHit.m_pkMaterial;
    m_fFraction = rkHit.m_fFraction;
    m_kPoint = rkHit.m_kPoint;
    m_kNormal = rkHit.m_kNormal;
}

}  // namespace Collision
