/*
 * Turns the layout's double-precision points into a single-precision degree-1 spline and wraps it
 * in a curve sampled by arc length.
 */
#include "tools/demo/TrackCentreLine.h"

#include <vector>

#include "platform/wm3/scene/BSplineCurve3.h"

namespace {

// BuildReplayCameras uses whole metres as sample indices, so a different spacing would move its
// spots.
constexpr float kSpacing = 1.0f;

}  // namespace

Wm3::Pointer<Wm3::SegmentedCurvef> BuildCentreLine(const TrackLayout& rkLayout)
{
    std::vector<Wm3::Vector3f> kPoints;
    kPoints.reserve(rkLayout.GetPoints().size());
    for (const TrackLayout::Point& rkPoint : rkLayout.GetPoints())
        kPoints.emplace_back(rkPoint.m_kPosition);
    auto* pkSpline = new Wm3::BSplineCurve3f(std::move(kPoints), 1, false, true);
    pkSpline->SetName("trackCurve");
    Wm3::Pointer<Wm3::SegmentedCurvef> spkCurve = new Wm3::SegmentedCurvef(pkSpline, kSpacing);
    spkCurve->SetName("trackCurveShape");
    return spkCurve;
}
