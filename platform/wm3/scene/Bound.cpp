/*
 * Computes bounding spheres from points, maps them by a transformation and merges them in pairs.
 * The methods deal with empty input first, because the negative radius of an empty bound must not
 * enter the arithmetic.
 */
#include "platform/wm3/scene/Bound.h"

#include "platform/wm3/math/Math.h"
#include "platform/wm3/scene/Transformation.h"

namespace Wm3 {

Bound Bound::Of(const std::vector<Vector3<float>>& rkPoints)
{
    if (rkPoints.empty())
        return Bound();
    Vector3<float> kSum;
    for (const Vector3<float>& rkPoint : rkPoints)
        kSum += rkPoint;
    const Vector3<float> kCenter = kSum / static_cast<float>(rkPoints.size());
    // Distances are compared squared, which leaves a single square root for the end.
    float fSquared = 0.0f;
    for (const Vector3<float>& rkPoint : rkPoints)
    {
        const float fDistance = (rkPoint - kCenter).SquaredLength();
        if (fDistance > fSquared)
            fSquared = fDistance;
    }
    return Bound(kCenter, Mathf::Sqrt(fSquared));
}

Bound Bound::TransformBy(const Transformation& rkTransformation) const
{
    if (IsEmpty())
        return Bound();
    return Bound(rkTransformation.ApplyForward(Center), Radius * Mathf::FAbs(rkTransformation.GetUniformScale()));
}

void Bound::Merge(const Bound& rkOther)
{
    if (rkOther.IsEmpty())
        return;
    if (IsEmpty())
    {
        *this = rkOther;
        return;
    }
    const Vector3<float> kOffset = rkOther.Center - Center;
    const float fDistance = kOffset.Length();
    if (fDistance + rkOther.Radius <= Radius)
        return;
    if (fDistance + Radius <= rkOther.Radius)
    {
        *this = rkOther;
        return;
    }
    // Both spheres touch the new one on the line through their centres.
    const float fRadius = 0.5f * (fDistance + Radius + rkOther.Radius);
    // Two spheres of radius 1 at x = 0 and x = 4 give radius 3 and move the centre by (3 - 1) / 4
    // of the offset, to x = 2. The distance is not zero here: with equal centres one sphere holds
    // the other and a test above has returned.
    Center = Center + kOffset * ((fRadius - Radius) / fDistance);
    Radius = fRadius;
}

}  // namespace Wm3
