// The arithmetic in this file is part of the ride contract: contacts reach
// the bike in the world space computed here.
// Stored rides re-simulate to the same times only while it stays as it is:
// single precision throughout, no unordered container, no order taken from
// pointer values.
#include "bx/physics/collision/ObjectColInfo.h"

namespace Collision {

const Wm3::Rtti ObjectColInfo::TYPE("Collision.ObjectColInfo", &Info::TYPE);

ObjectColInfo::~ObjectColInfo() = default;

const Wm3::Rtti& ObjectColInfo::GetType() const
{
    return TYPE;
}

void ObjectColInfo::MoveToWorld(const Wm3::Matrix4f& rkTransform)
{
    m_kPoint = rkTransform.TransformPoint(m_kPoint);
    m_kNormal = rkTransform.TransformVector(m_kNormal);
    m_kPenetration = rkTransform.TransformVector(m_kPenetration);
}

}  // namespace Collision
