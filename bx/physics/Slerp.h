#pragma once

#include "platform/wm3/math/Quaternion.h"

// The shortest-arc spherical interpolation from p (t = 0) to q (t = 1), in
// single precision: with c = p . q and angle = acos |c| (0 for |c| >= 1), p
// itself when the angle is below Math<float>::ZERO_TOLERANCE, otherwise
// (sin((1 - t) angle) / sin angle) p + (sin(t angle) / sin angle) q', where
// q' is q negated when c < 0 (so the path takes the shorter way round).
Wm3::Quaternionf Slerp(const Wm3::Quaternionf& rkP, const Wm3::Quaternionf& rkQ, float fT);
