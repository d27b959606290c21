/*
 * Checks B-spline curves, and the evenly spaced samples taken along them, with shapes whose right
 * answers can be worked out by hand. The first tests build a spline from control points, a degree
 * and the loop and open flags, and compare its position at given times. The later ones wrap such a
 * spline together with a spacing and check the length, the sample count and each sample's place
 * and time. Input that can't be evaluated must still give an object, but an empty one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/wm3/scene/BSplineCurve3.h"
#include "platform/wm3/scene/SegmentedCurve.h"

using Wm3::BSplineCurve3f;
using Wm3::Pointer;
using Wm3::SegmentedCurvef;
using Wm3::Vector3;

namespace {

using Vec = Vector3<float>;

// The tolerance holds for each axis by itself and is not a distance, so a failure shows which
// component is off.
void ExpectNear(const Vec& rkActual, const Vec& rkExpected, float fTolerance)
{
    EXPECT_NEAR(rkActual.X(), rkExpected.X(), fTolerance);
    EXPECT_NEAR(rkActual.Y(), rkExpected.Y(), fTolerance);
    EXPECT_NEAR(rkActual.Z(), rkExpected.Z(), fTolerance);
}

}  // namespace

TEST(BSplineCurve3, EvaluatesOpenPeriodicAndLoopingCurves)
{
    const std::vector<Vec> kBend = {Vec(0, 0, 0), Vec(3, 0, 0), Vec(3, 4, 0)};
    const std::vector<Vec> kSquare = {Vec(0, 0, 0), Vec(4, 0, 0), Vec(4, 0, 4), Vec(0, 0, 4)};
    struct Case
    {
        const char* Name;
        std::vector<Vec> Points;
        int Degree;
        // Loop brings the curve back to its first point. Open makes it start on a control point,
        // where a periodic quadratic starts between two of them.
        bool Loop, Open;
        float Time;
        Vec Expected;
    };
    // The open line's first segment takes times 0 to 0.5, so 1/6 is a third of its 3 units: x = 1.
    // The open quadratic weighs its points 1/4, 1/2, 1/4 at half time: x = 1.5 + 0.75 = 2.25 and y
    // = 1. The looping square has four sides of a quarter each, so 0.5 is its third corner. The
    // periodic loop has four spans joined at the sides' midpoints, so 0.25 is the middle of the
    // second side, (4, 0, 2).
    const std::vector<Case> kCases = {
        // Degree 1, open: the polyline, each segment an equal share of time.
        {"open line at its start", kBend, 1, false, true, 0.0f, Vec(0, 0, 0)},
        {"open line a third along its first segment", kBend, 1, false, true, 1.0f / 6.0f, Vec(1, 0, 0)},
        {"open line at its corner", kBend, 1, false, true, 0.5f, Vec(3, 0, 0)},
        {"open line at its end", kBend, 1, false, true, 1.0f, Vec(3, 4, 0)},
        {"times past the end are clamped", kBend, 1, false, true, 7.0f, Vec(3, 4, 0)},
        {"times before the start are clamped", kBend, 1, false, true, -2.0f, Vec(0, 0, 0)},
        // Degree 2, open, three points: a quadratic Bezier curve.
        {"open quadratic halfway", kBend, 2, false, true, 0.5f, Vec(2.25f, 1, 0)},
        {"open quadratic at its end", kBend, 2, false, true, 1.0f, Vec(3, 4, 0)},
        // An open loop returns to its first point.
        {"open loop halfway round", kSquare, 1, true, true, 0.5f, Vec(4, 0, 4)},
        {"open loop at its end", kSquare, 1, true, true, 1.0f, Vec(0, 0, 0)},
        // Periodic quadratic: starts at the first two points' midpoint.
        {"periodic quadratic at its start", kSquare, 2, false, false, 0.0f, Vec(2, 0, 0)},
        {"periodic quadratic loop closes", kSquare, 2, true, false, 1.0f, Vec(2, 0, 0)},
        {"periodic quadratic loop a quarter round", kSquare, 2, true, false, 0.25f, Vec(4, 0, 2)},
    };
    for (const Case& rkCase : kCases)
    {
        SCOPED_TRACE(rkCase.Name);
        Pointer<BSplineCurve3f> spkCurve = new BSplineCurve3f(rkCase.Points, rkCase.Degree, rkCase.Loop, rkCase.Open);
        EXPECT_EQ(spkCurve->IsOpen(), rkCase.Open);
        EXPECT_EQ(spkCurve->IsLoop(), rkCase.Loop);
        ExpectNear(spkCurve->GetPosition(rkCase.Time), rkCase.Expected, 1e-6f);
    }
}

TEST(BSplineCurve3, RefusesDegreesAndPointCountsItCannotEvaluate)
{
    const std::vector<Vec> kTwo = {Vec(0, 0, 0), Vec(1, 0, 0)};
    // A curve needs at least one point more than its degree, so two points allow degree 1 alone: 0
    // is too low, 2 is one too high and 17 is far beyond.
    for (int iDegree : {0, 2, 17})
    {
        Pointer<BSplineCurve3f> spkCurve = new BSplineCurve3f(kTwo, iDegree, false, true);
        EXPECT_EQ(spkCurve->GetControlPointQuantity(), 0) << iDegree;
        EXPECT_EQ(spkCurve->GetSpanQuantity(), 0) << iDegree;
        // A refused curve can still be asked for a position and answers with a default vector.
        EXPECT_EQ(spkCurve->GetPosition(0.5f), Vec()) << iDegree;
    }
}

TEST(SegmentedCurve, SamplesAnOpenPolylineAtUniformArcLength)
{
    Pointer<BSplineCurve3f> spkBend =
        new BSplineCurve3f({Vec(0, 0, 0), Vec(3, 0, 0), Vec(3, 4, 0)}, 1, false, true);
    Pointer<SegmentedCurvef> spkCurve = new SegmentedCurvef(spkBend, 1.0f);

    EXPECT_EQ(spkCurve->GetCurve(), spkBend);
    EXPECT_FLOAT_EQ(spkCurve->GetLength(), 7.0f);
    EXPECT_EQ(spkCurve->GetSpacing(), 1.0f);
    EXPECT_EQ(spkCurve->GetEnd(), Vec(3, 4, 0));
    // The length is 3 + 4 = 7, so a spacing of 1 gives seven steps and eight samples, both ends
    // included. This stops the test on failure because the loop below counts on eight.
    ASSERT_EQ(spkCurve->GetSampleQuantity(), 8);
    // Arc length 3 is the corner, reached at half time; each side of it the
    // time runs evenly along its segment.
    const float afTime[8] = {0.0f, 1 / 6.0f, 2 / 6.0f, 0.5f, 0.5f + 1 / 8.0f, 0.5f + 2 / 8.0f, 0.5f + 3 / 8.0f, 1.0f};
    for (int i = 0; i < 8; ++i)
    {
        SCOPED_TRACE(i);
        // Sample i lies i units along the line, and the corner is at 3: sample 5 is two units up
        // the second segment, at (3, 2, 0).
        const Vec kExpected = i <= 3 ? Vec(static_cast<float>(i), 0, 0) : Vec(3, static_cast<float>(i - 3), 0);
        ExpectNear(spkCurve->GetSample(i).Position, kExpected, 1e-5f);
        EXPECT_NEAR(spkCurve->GetSample(i).Time, afTime[i], 1e-6f);
    }
    // Indices are clamped.
    EXPECT_EQ(spkCurve->GetSample(-4).Position, spkCurve->GetSample(0).Position);
    EXPECT_EQ(spkCurve->GetSample(100).Time, spkCurve->GetSample(7).Time);
    EXPECT_TRUE(spkCurve->GetCurve()->IsOpen());
    EXPECT_FALSE(spkCurve->GetCurve()->IsLoop());
}

TEST(SegmentedCurve, SamplesALoopThatEndsWhereItStarts)
{
    Pointer<SegmentedCurvef> spkCurve = new SegmentedCurvef(
        new BSplineCurve3f({Vec(0, 0, 0), Vec(4, 0, 0), Vec(4, 0, 4), Vec(0, 0, 4)}, 1, true, true), 1.5f);
    EXPECT_FLOAT_EQ(spkCurve->GetLength(), 16.0f);
    // 16 / 1.5 is about 10.7, so ten whole steps fit and the last sample falls short of the end.
    EXPECT_EQ(spkCurve->GetSampleQuantity(), 11);  // 0, 1.5, ..., 15
    EXPECT_EQ(spkCurve->GetEnd(), Vec(0, 0, 0));
    // The last side runs from (0, 0, 4) at length 12 to (0, 0, 0) at length 16, so length 15
    // leaves one unit of z.
    ExpectNear(spkCurve->GetSample(10).Position, Vec(0, 0, 1), 1e-5f);
    EXPECT_TRUE(spkCurve->GetCurve()->IsLoop());

    // A smooth periodic loop: samples lie evenly spaced along it.
    Pointer<SegmentedCurvef> spkSmooth = new SegmentedCurvef(
        new BSplineCurve3f({Vec(0, 0, 0), Vec(4, 0, 0), Vec(4, 0, 4), Vec(0, 0, 4)}, 3, true, false), 0.25f);
    EXPECT_FALSE(spkSmooth->GetCurve()->IsOpen());
    ExpectNear(spkSmooth->GetEnd(), spkSmooth->GetSample(0).Position, 1e-5f);
    for (int i = 1; i < spkSmooth->GetSampleQuantity(); ++i)
    {
        // A straight chord is slightly shorter than the arc it spans, which the tolerance below
        // leaves room for. The piece from the last sample to the curve's end can be shorter than
        // the spacing and is not measured.
        const float fChord = (spkSmooth->GetSample(i).Position - spkSmooth->GetSample(i - 1).Position).Length();
        EXPECT_NEAR(fChord, 0.25f, 1e-3f) << i;
        EXPECT_GT(spkSmooth->GetSample(i).Time, spkSmooth->GetSample(i - 1).Time) << i;
    }
}

TEST(SegmentedCurve, RefusesSpacingsThatGiveNoUsableSamples)
{
    // NAN compares false with everything, so a plain "not above 0" test has to be written with
    // care to catch it. 1e-9 is positive and finite, but a line of length 100 would need about
    // 1e11 samples, more than a 32-bit int can count.
    for (float fSpacing : {0.0f, -1.0f, NAN, INFINITY, 1e-9f})
    {
        Pointer<SegmentedCurvef> spkCurve =
            new SegmentedCurvef(new BSplineCurve3f({Vec(0, 0, 0), Vec(100, 0, 0)}, 1, false, true), fSpacing);
        EXPECT_EQ(spkCurve->GetSampleQuantity(), 0) << fSpacing;
        // The line itself is 100 long, but a refused spacing leaves the length at 0 along with the
        // samples.
        EXPECT_EQ(spkCurve->GetLength(), 0.0f) << fSpacing;
        EXPECT_EQ(spkCurve->GetSample(3).Time, 0.0f) << fSpacing;
    }
    Pointer<SegmentedCurvef> spkWithout = new SegmentedCurvef(nullptr, 1.0f);
    // Even when built without a curve, the object hands out a non-null one, so callers can go on
    // to ask it questions.
    ASSERT_NE(spkWithout->GetCurve(), nullptr);
    EXPECT_EQ(spkWithout->GetSampleQuantity(), 0);
}
