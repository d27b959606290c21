// The arithmetic in this file is part of the ride contract: box corners and
// the tie rule of the minimum and maximum decide world boxes and cells.
// Stored rides re-simulate to the same times only while it stays as it is:
// single precision throughout, no unordered container, no order taken from
// pointer values.
#include "bx/physics/collision/BoundingBox.h"

#include <cmath>

namespace Collision {

void GetBoxCorners(const Wm3::Vector3f& rkMin, const Wm3::Vector3f& rkMax, Wm3::Vector3f akCorner[8])
{
    akCorner[0] = Wm3::Vector3f(rkMin.X(), rkMin.Y(), rkMin.Z());
    akCorner[1] = Wm3::Vector3f(rkMax.X(), rkMin.Y(), rkMin.Z());
    akCorner[2] = Wm3::Vector3f(rkMax.X(), rkMin.Y(), rkMax.Z());
    akCorner[3] = Wm3::Vector3f(rkMin.X(), rkMin.Y(), rkMax.Z());
    akCorner[4] = Wm3::Vector3f(rkMin.X(), rkMax.Y(), rkMin.Z());
    akCorner[5] = Wm3::Vector3f(rkMax.X(), rkMax.Y(), rkMin.Z());
    akCorner[6] = Wm3::Vector3f(rkMax.X(), rkMax.Y(), rkMax.Z());
    akCorner[7] = Wm3::Vector3f(rkMin.X(), rkMax.Y(), rkMax.Z());
}

Wm3::Vector3f ComponentMin(const Wm3::Vector3f& rkCurrent, const Wm3::Vector3f& rkNext)
{
    return Wm3::Vector3f(rkNext.X() < rkCurrent.X() ? rkNext.X() : rkCurrent.X(),
                         rkNext.Y() < rkCurrent.Y() ? rkNext.Y() : rkCurrent.Y(),
                         rkNext.Z() < rkCurrent.Z() ? rkNext.Z() : rkCurrent.Z());
}

Wm3::Vector3f ComponentMax(const Wm3::Vector3f& rkCurrent, const Wm3::Vector3f& rkNext)
{
    return Wm3::Vector3f(rkNext.X() > rkCurrent.X() ? rkNext.X() : rkCurrent.X(),
                         rkNext.Y() > rkCurrent.Y() ? rkNext.Y() : rkCurrent.Y(),
                         rkNext.Z() > rkCurrent.Z() ? rkNext.Z() : rkCurrent.Z());
}

bool IsFinite(const Wm3::Vector3f& rkVector)
{
    return std::isfinite(rkVector.X()) && std::isfinite(rkVector.Y()) && std::isfinite(rkVector.Z());
}

}  // namespace Collision
