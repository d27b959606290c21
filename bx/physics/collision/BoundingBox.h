#pragma once

#include "platform/wm3/math/Vector3.h"

namespace Collision {

// An axis-aligned box given by its minimum and maximum corner.
struct BoundingBox
{
    Wm3::Vector3f m_kMin;
    Wm3::Vector3f m_kMax;
};

// The eight corners of the box from rkMin to rkMax, in the order every walk
// over box corners uses: (min x, min y, min z), (max x, min y, min z),
// (max x, min y, max z), (min x, min y, max z), then the same four with max y.
void GetBoxCorners(const Wm3::Vector3f& rkMin, const Wm3::Vector3f& rkMax, Wm3::Vector3f akCorner[8]);

// Componentwise minimum and maximum; where a component of rkNext equals that
// of rkCurrent, rkCurrent's is kept.
Wm3::Vector3f ComponentMin(const Wm3::Vector3f& rkCurrent, const Wm3::Vector3f& rkNext);
Wm3::Vector3f ComponentMax(const Wm3::Vector3f& rkCurrent, const Wm3::Vector3f& rkNext);

// True when every component of the vector is finite.
bool IsFinite(const Wm3::Vector3f& rkVector);

}  // namespace Collision
