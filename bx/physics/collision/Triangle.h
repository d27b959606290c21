#pragma once

#include "bx/physics/collision/BoundingBox.h"
#include "platform/wm3/math/Vector3.h"

namespace Collision {

class Material;

// One triangle of a soup: three indices into the soup's vertex list and what
// binding computes from them (box, unit normal, material). A triangle faces
// the side its normal (B - A) x (C - A) points to.
struct Triangle
{
    BoundingBox m_kBox;
    Material* m_pkMaterial = nullptr;
    Wm3::Vector3f m_kNormal;
    unsigned int m_auiIndex[3] = {0, 0, 0};

    // The one-sided line test: whether the infinite line through rkFrom and
    // rkTo passes through the triangle from its front side (the side of its
    // normal), crossing it at rkPoint. rkFraction is |rkPoint - rkFrom| /
    // |rkTo - rkFrom|, a distance ratio that is never negative, whichever
    // side of rkFrom the point lies on, and may exceed 1. No hit for a line
    // from a point to itself or for a triangle whose vertices are collinear.
    // akVertex is the soup's vertex list.
    bool IntersectLine(float& rfFraction, Wm3::Vector3f& rkPoint, const Wm3::Vector3f& rkFrom,
                       const Wm3::Vector3f& rkTo, const Wm3::Vector3f* akVertex) const;
};

}  // namespace Collision
