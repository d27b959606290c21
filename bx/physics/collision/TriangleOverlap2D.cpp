// The arithmetic in this file is part of the ride contract: it decides which
// grid cells list a track triangle.
// Stored rides re-simulate to the same times only while it stays as it is:
// single precision throughout, no unordered container, no order taken from
// pointer values.
#include "bx/physics/collision/TriangleOverlap2D.h"

#include "bx/physics/collision/PolygonClip.h"

namespace Collision {

namespace {

// A triangle clipped by the four sides keeps at most 7 points and emits at
// most 14.
constexpr int kPointCapacity = 16;

}  // namespace

bool TriangleOverlapsRectangle(const Wm3::Vector3f& rkA, const Wm3::Vector3f& rkB, const Wm3::Vector3f& rkC,
                               const Rectangle& rkRectangle)
{
    // The sides as planes of the ground: for the minimum sides the normal
    // points to -x or -z, so n.P is -x or -z exactly and the crossing
    // parameter is the one taken along that axis.
    const ClipPlane akSide[4] = {
        {Wm3::Vector3f(-1.0f, 0.0f, 0.0f), -rkRectangle.m_fMinX},
        {Wm3::Vector3f(0.0f, 0.0f, -1.0f), -rkRectangle.m_fMinZ},
        {Wm3::Vector3f(1.0f, 0.0f, 0.0f), rkRectangle.m_fMaxX},
        {Wm3::Vector3f(0.0f, 0.0f, 1.0f), rkRectangle.m_fMaxZ},
    };
    Wm3::Vector3f akFirst[kPointCapacity] = {
        Wm3::Vector3f(rkA.X(), 0.0f, rkA.Z()),
        Wm3::Vector3f(rkB.X(), 0.0f, rkB.Z()),
        Wm3::Vector3f(rkC.X(), 0.0f, rkC.Z()),
    };
    Wm3::Vector3f akSecond[kPointCapacity];
    Wm3::Vector3f* akIn = akFirst;
    Wm3::Vector3f* akOut = akSecond;
    int iQuantity = 3;
    for (const ClipPlane& rkSide : akSide)
    {
        iQuantity = ClipPolygon(rkSide, akIn, iQuantity, akOut, kPointCapacity);
        if (iQuantity < 3)
            return false;
        Wm3::Vector3f* akSwap = akIn;
        akIn = akOut;
        akOut = akSwap;
    }
    return true;
}

}  // namespace Collision
