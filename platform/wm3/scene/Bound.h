#pragma once

#include <vector>

#include "platform/wm3/math/Vector3.h"

namespace Wm3 {

class Transformation;

// A bounding sphere, or the empty bound (negative radius) that holds
// nothing. A plain record: its fields are public.
class Bound
{
public:
    // The empty bound.
    Bound() : Center(), Radius(-1.0f) {}
    Bound(const Vector3<float>& rkCenter, float fRadius) : Center(rkCenter), Radius(fRadius) {}

    bool IsEmpty() const { return !(Radius >= 0.0f); }

    // The sphere about the points' mean that holds every point; the empty
    // bound for no points.
    static Bound Of(const std::vector<Vector3<float>>& rkPoints);

    // The sphere mapped by the transformation: centre forward, radius times
    // the absolute scale. The empty bound stays empty.
    Bound TransformBy(const Transformation& rkTransformation) const;

    // Grows the sphere to the smallest one that holds it and rkOther; an
    // empty side gives the other.
    void Merge(const Bound& rkOther);

    Vector3<float> Center;
    float Radius;
};

}  // namespace Wm3
