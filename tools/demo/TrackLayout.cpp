/*
 * Integrates a track's stretches into a chain of points, carrying position, heading and grade from
 * one stretch into the next. The constructor does all the work; the other methods only read the
 * resulting points and the description. Offsets across the track go through each point's side
 * vector, which is how the extent and the surface builders find edges. FindProblem is a separate
 * check, so a caller has to ask for it before using the layout.
 */
#include "tools/demo/TrackLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/wm3/math/Math.h"

namespace {

constexpr double kPointSpacing = 2.0;
constexpr double kGradeEasing = 20.0;
constexpr double kDropLength = 0.5;
// Parts of the track further apart than this along the centre line must
// keep their walls this far apart.
constexpr double kWallGap = 8.0;

// Heading 0 is +z and a quarter turn is +x, so a growing heading turns from +z towards +x.
Wm3::Vector3d Forward(double dHeading)
{
    return Wm3::Vector3d(Wm3::Mathd::Sin(dHeading), 0.0, Wm3::Mathd::Cos(dHeading));
}

// This is up x forward: at heading 0 it points to +x, and it has unit length at every heading.
Wm3::Vector3d Side(double dHeading)
{
    return Wm3::Vector3d(Wm3::Mathd::Cos(dHeading), 0.0, -Wm3::Mathd::Sin(dHeading));
}

}  // namespace

// Only a reference to the description is kept, so the description must outlive the layout.
TrackLayout::TrackLayout(const TrackDescription& rkTrack) : m_rkTrack(rkTrack)
{
    Wm3::Vector3d kPosition;
    double dHeading = 0.0;
    double dGrade = 0.0;
    const std::vector<TrackStretch>& rkStretches = rkTrack.m_kStretches;
    for (size_t s = 0; s < rkStretches.size(); ++s)
    {
        const TrackStretch& rkStretch = rkStretches[s];
        const int iStretch = static_cast<int>(s);
        const double dLength = rkStretch.m_fLength;
        const double dTurn = static_cast<double>(rkStretch.m_fTurn) * Wm3::Mathd::PI / 180.0;
        const double dFrom = dGrade;
        // Rounding up keeps the steps at 2 m or less: a 5 m stretch gets 3 steps of about 1.67 m.
        // At least one step is taken.
        const int iSteps = std::max(1, static_cast<int>(std::ceil(dLength / kPointSpacing)));
        const double dStep = dLength / iSteps;
        double dRamp = 0.0;
        // The joint between two stretches is stored here, by the later one, which is why the loop
        // below leaves out its own last point.
        m_kPoints.push_back(Point{kPosition, Side(dHeading), iStretch});
        for (int k = 1; k <= iSteps; ++k)
        {
            const double dMiddle = (k - 0.5) * dStep;
            // The grade is taken at the middle of the step. Going from 0 to -0.04, the first 2 m
            // step uses -0.04 * 1 / 20 = -0.002. A stretch shorter than 20 m ends before reaching
            // its own grade, and the next one eases on from the value reached.
            dGrade = dFrom + (rkStretch.m_fGrade - dFrom) * std::min(1.0, dMiddle / kGradeEasing);
            const double dMiddleHeading = dHeading + dTurn * (k - 0.5) / iSteps;
            const Wm3::Vector3d kForward = Forward(dMiddleHeading);
            kPosition = kPosition + Wm3::Vector3d(kForward.X() * dStep, dGrade * dStep, kForward.Z() * dStep);
            const double dRampBefore = dRamp;
            // The ramp is a height on top of the grade line, so only its growth in this step is
            // added. A 0.6 m kicker over 10 m adds 0.12 m per 2 m step.
            dRamp = rkStretch.m_fKickerHeight * (k * dStep) / dLength;
            kPosition.Y() += dRamp - dRampBefore;
            if (k < iSteps)
                m_kPoints.push_back(Point{kPosition, Side(dHeading + dTurn * k / iSteps), iStretch});
        }
        dHeading += dTurn;
        if (dRamp > 0.0)
        {
            // The kicker's lip, then the drop back to the grade line.
            m_kPoints.push_back(Point{kPosition, Side(dHeading), iStretch});
            const Wm3::Vector3d kForward = Forward(dHeading);
            // Subtracting the whole ramp height returns to the grade line. The lip carries the
            // kicker's stretch index, so the drop keeps the kicker's surface.
            kPosition = kPosition + Wm3::Vector3d(kForward.X() * kDropLength, dGrade * kDropLength - dRamp,
                                                  kForward.Z() * kDropLength);
        }
    }
    // The end point closes the last segment. No segment starts here, so it repeats the last
    // stretch's index.
    m_kPoints.push_back(Point{kPosition, Side(dHeading), static_cast<int>(rkStretches.size()) - 1});
}

Surface TrackLayout::GetRoadSurface(int i) const
{
    return m_rkTrack.m_kStretches[static_cast<size_t>(m_kPoints[static_cast<size_t>(i)].m_iStretch)].m_eSurface;
}

Wm3::Vector3d TrackLayout::GetOffsetPoint(int i, double dOffset) const
{
    const Point& rkPoint = m_kPoints[static_cast<size_t>(i)];
    return rkPoint.m_kPosition + rkPoint.m_kSide * dOffset;
}

void TrackLayout::GetExtent(double& rdMinX, double& rdMinZ, double& rdMaxX, double& rdMaxZ) const
{
    // Starting from the opposite extremes lets the first point replace all four values.
    rdMinX = rdMinZ = Wm3::Mathd::MAX_REAL;
    rdMaxX = rdMaxZ = -Wm3::Mathd::MAX_REAL;
    for (int i = 0; i < static_cast<int>(m_kPoints.size()); ++i)
    {
        for (double dOffset : {-HALF_WIDTH, HALF_WIDTH})
        {
            const Wm3::Vector3d kPoint = GetOffsetPoint(i, dOffset);
            rdMinX = std::min(rdMinX, kPoint.X());
            rdMinZ = std::min(rdMinZ, kPoint.Z());
            rdMaxX = std::max(rdMaxX, kPoint.X());
            rdMaxZ = std::max(rdMaxZ, kPoint.Z());
        }
    }
}

std::string TrackLayout::FindProblem() const
{
    const std::string kTrack = m_rkTrack.m_acName;
    for (size_t s = 0; s < m_rkTrack.m_kStretches.size(); ++s)
    {
        const TrackStretch& rkStretch = m_rkTrack.m_kStretches[s];
        const double dTurn = std::fabs(static_cast<double>(rkStretch.m_fTurn)) * Wm3::Mathd::PI / 180.0;
        // Length over turn in radians is the curve's radius, which must be at least 36 m. A 160 m
        // stretch turning 90 degrees has about 102 m. Straight stretches are skipped, which also
        // avoids dividing by zero.
        if (dTurn > 0.0 && rkStretch.m_fLength / dTurn < 3.0 * HALF_WIDTH)
            return kTrack + ": stretch " + std::to_string(s) + " turns too tightly for the track's width";
    }
    // Arc length up to each point, horizontally.
    std::vector<double> kArc(m_kPoints.size(), 0.0);
    for (size_t i = 1; i < m_kPoints.size(); ++i)
    {
        const Wm3::Vector3d kStep = m_kPoints[i].m_kPosition - m_kPoints[i - 1].m_kPosition;
        kArc[i] = kArc[i - 1] + std::sqrt(kStep.X() * kStep.X() + kStep.Z() * kStep.Z());
    }
    const double dApart = 2.0 * HALF_WIDTH + kWallGap;
    for (size_t i = 0; i < m_kPoints.size(); ++i)
    {
        for (size_t j = i + 1; j < m_kPoints.size(); ++j)
        {
            // Points close along the track are naturally close in space, so only pairs at least pi
            // * 32, about 100 m, apart along it are compared.
            if (kArc[j] - kArc[i] < Wm3::Mathd::PI * dApart)
                continue;
            const Wm3::Vector3d kGap = m_kPoints[j].m_kPosition - m_kPoints[i].m_kPosition;
            // Heights are ignored, so a part crossing above another is refused too.
            if (kGap.X() * kGap.X() + kGap.Z() * kGap.Z() < dApart * dApart)
                return kTrack + ": the track comes back within " + std::to_string(static_cast<int>(dApart)) +
                       " m of itself at " + std::to_string(static_cast<int>(kArc[i])) + " m and " +
                       std::to_string(static_cast<int>(kArc[j])) + " m";
        }
    }
    return std::string();
}
