#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "bx/physics/TrackCurve.h"
#include "platform/wm3/object/DynamicCast.h"
#include "platform/wm3/object/Stream.h"
#include "platform/wm3/scene/BSplineCurve3.h"
#include "platform/wm3/scene/RegisterSceneFactories.h"
#include "tests/platform/wm3/object/StreamBytes.h"

namespace {

using Wm3::Vector3f;

// A polyline (degree 1) through the points, sampled every unit.
TrackCurve MakeCurve(std::vector<Vector3f> kPoints, bool bOpen, bool bLoop)
{
    return TrackCurve(new Wm3::SegmentedCurvef(new Wm3::BSplineCurve3f(std::move(kPoints), 1, bLoop, bOpen), 1.0f));
}

// Along x from 0 to 10.5: samples at 0, 1, ..., 10 and the end at 10.5.
TrackCurve OpenLine()
{
    return MakeCurve({Vector3f(0.0f, 0.0f, 0.0f), Vector3f(10.5f, 0.0f, 0.0f)}, true, false);
}

const std::vector<Vector3f> kSquare = {Vector3f(0.0f, 0.0f, 0.0f), Vector3f(10.0f, 0.0f, 0.0f),
                                       Vector3f(10.0f, 0.0f, 10.0f), Vector3f(0.0f, 0.0f, 10.0f)};

// The closed square 0 -> (10, 0, 0) -> (10, 0, 10) -> (0, 0, 10) -> 0, length
// 40, curve time = length / 40.
TrackCurve ClosedLoop()
{
    return MakeCurve(kSquare, false, true);
}

void ExpectNear(const Vector3f& rkActual, const Vector3f& rkExpected, float fTolerance)
{
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(rkActual[i], rkExpected[i], fTolerance) << "component " << i;
}

}  // namespace

TEST(TrackCurve, PositionsInterpolateTheSamplesAndStopAtTheEnds)
{
    struct Case
    {
        float m_fS;
        Vector3f m_kExpected;
    };
    const std::vector<Case> kCases = {
        {-1.0f, Vector3f(0.0f, 0.0f, 0.0f)},
        {0.0f, Vector3f(0.0f, 0.0f, 0.0f)},
        {2.5f, Vector3f(2.5f, 0.0f, 0.0f)},
        // Past the last sample the end point is blended in by the fraction
        // of a whole spacing, although it lies only half a spacing on.
        {10.25f, Vector3f(10.0f * 0.75f + 10.5f * 0.25f, 0.0f, 0.0f)},
        {10.5f, Vector3f(10.5f, 0.0f, 0.0f)},
        {50.0f, Vector3f(10.5f, 0.0f, 0.0f)},
    };
    const TrackCurve kCurve = OpenLine();
    for (const Case& rkCase : kCases)
    {
        SCOPED_TRACE(rkCase.m_fS);
        ExpectNear(kCurve.GetPosition(rkCase.m_fS), rkCase.m_kExpected, 2e-6f);
    }
    EXPECT_EQ(kCurve.GetPosition(10.5f), Vector3f(10.5f, 0.0f, 0.0f));
}

TEST(TrackCurve, LengthsOfPointsOnOpenAndLoopedCurves)
{
    struct Case
    {
        const char* m_acName;
        TrackCurve m_kCurve;
        Vector3f m_kPoint;
        bool m_bFlat;
        float m_fExpected;
    };
    const std::vector<Case> kCases = {
        {"beside the open line, flat", OpenLine(), Vector3f(3.2f, 5.0f, 1.0f), true, 3.2f},
        {"beside the open line", OpenLine(), Vector3f(3.2f, 5.0f, 1.0f), false, 3.2f},
        {"before the open line's start", OpenLine(), Vector3f(-2.0f, 0.0f, 0.0f), false, -2.0f},
        {"past the open line's end", OpenLine(), Vector3f(12.0f, 1.0f, 0.0f), true, 12.0f},
        {"along the loop's first side", ClosedLoop(), Vector3f(5.0f, 0.0f, -1.0f), false, 5.0f},
        {"along the loop's second side", ClosedLoop(), Vector3f(10.5f, 3.0f, 5.0f), true, 15.0f},
        {"along the loop's last side", ClosedLoop(), Vector3f(-1.0f, 0.0f, 9.5f), false, 30.5f},
        // Just behind the start line of a loop: just below the full length;
        // only an open curve that is no loop keeps the negative length.
        {"behind the loop's start", ClosedLoop(), Vector3f(-0.5f, 0.0f, 0.0f), false, 39.5f},
        {"behind the open loop's start", MakeCurve(kSquare, true, true), Vector3f(-0.5f, 0.0f, 0.0f), false, 39.5f},
        {"behind the open square's start", MakeCurve(kSquare, true, false), Vector3f(-0.5f, 0.0f, 0.0f), false,
         -0.5f},
    };
    for (const Case& rkCase : kCases)
    {
        EXPECT_NEAR(rkCase.m_kCurve.GetLength(rkCase.m_kPoint, rkCase.m_bFlat), rkCase.m_fExpected, 1e-5f)
            << rkCase.m_acName;
    }
}

TEST(TrackCurve, CurveTimesCountLapsOnLoopsAndRunOnPastOpenEnds)
{
    struct Case
    {
        const char* m_acName;
        bool m_bLoop;
        float m_fS;
        float m_fExpected;
    };
    const std::vector<Case> kCases = {
        {"open, before the start", false, -1.0f, -1.0f},
        {"open, inside", false, 5.0f, 5.0f / 10.5f},
        {"open, past the last sample", false, 10.25f, 0.25f + (10.0f / 10.5f) * 0.75f},
        {"open, past the end", false, 12.0f, 12.0f + 1.0f - 10.5f},
        {"loop, inside", true, 5.0f, 0.125f},
        {"loop, one lap on", true, 45.0f, 0.125f},
        {"loop, two laps on", true, 85.0f, 0.125f},
        {"loop, behind the start", true, -5.0f, -(1.0f - 0.875f)},
        {"loop, a lap behind the start", true, -45.0f, -(2.0f - 0.875f)},
    };
    for (const Case& rkCase : kCases)
    {
        const TrackCurve kCurve = rkCase.m_bLoop ? ClosedLoop() : OpenLine();
        EXPECT_NEAR(kCurve.GetTime(rkCase.m_fS), rkCase.m_fExpected, 1e-6f) << rkCase.m_acName;
    }
}

TEST(TrackCurve, DirectionsAreSmoothedAwayFromTheEndsOfTheSampleList)
{
    // Along x for 10 units, then along z for 10: samples i at time i / 20,
    // the corner at sample 10.
    const TrackCurve kCurve = MakeCurve(
        {Vector3f(0.0f, 0.0f, 0.0f), Vector3f(10.0f, 0.0f, 0.0f), Vector3f(10.0f, 0.0f, 10.0f)}, true, false);
    const float fHalfSqrt2 = std::sqrt(0.5f);
    struct Case
    {
        const char* m_acName;
        float m_fT;
        Vector3f m_kExpected;
    };
    const std::vector<Case> kCases = {
        {"near the start, unsmoothed", 0.01f, Vector3f(1.0f, 0.0f, 0.0f)},
        {"mid-segment before the corner", 9.5f / 20.0f, Vector3f(1.0f, 0.0f, 0.0f)},
        {"first quarter of a straight segment", 9.25f / 20.0f, Vector3f(1.0f, 0.0f, 0.0f)},
        {"at the corner, the bisector", 10.0f / 20.0f, Vector3f(fHalfSqrt2, 0.0f, fHalfSqrt2)},
        {"just past the corner", 10.25f / 20.0f, Vector3f(1.0f / std::sqrt(10.0f), 0.0f, 3.0f / std::sqrt(10.0f))},
        {"near the end, unsmoothed", 0.99f, Vector3f(0.0f, 0.0f, 1.0f)},
    };
    for (const Case& rkCase : kCases)
    {
        SCOPED_TRACE(rkCase.m_acName);
        Vector3f kDirection;
        ASSERT_TRUE(kCurve.GetDirection(rkCase.m_fT, kDirection));
        ExpectNear(kDirection, rkCase.m_kExpected, 1e-5f);
    }
}

TEST(TrackCurve, DegenerateCurvesGiveFiniteAnswers)
{
    const Vector3f kPoint(5.0f, 0.0f, 5.0f);
    struct Case
    {
        const char* m_acName;
        TrackCurve m_kCurve;
    };
    const std::vector<Case> kCases = {
        {"no curve", TrackCurve(nullptr)},
        {"zero length, open", MakeCurve({kPoint, kPoint}, true, false)},
        {"zero length, loop", MakeCurve({kPoint, kPoint}, false, true)},
    };
    for (const Case& rkCase : kCases)
    {
        SCOPED_TRACE(rkCase.m_acName);
        const TrackCurve& rkCurve = rkCase.m_kCurve;
        for (bool bFlat : {false, true})
            EXPECT_TRUE(std::isfinite(rkCurve.GetLength(Vector3f(7.0f, 1.0f, 2.0f), bFlat)));
        const Vector3f kPosition = rkCurve.GetPosition(3.0f);
        EXPECT_TRUE(std::isfinite(kPosition.X()) && std::isfinite(kPosition.Y()) && std::isfinite(kPosition.Z()));
        for (float fS : {-1e30f, -3.0f, 0.0f, 3.0f, 1e30f})
            EXPECT_TRUE(std::isfinite(rkCurve.GetTime(fS))) << fS;
        Vector3f kDirection(1.0f, 2.0f, 3.0f);
        EXPECT_FALSE(rkCurve.GetDirection(0.5f, kDirection));
        EXPECT_EQ(kDirection, Vector3f(1.0f, 2.0f, 3.0f));
    }
}

TEST(TrackCurve, HugeDistancesOnALoopEndTheLapCount)
{
    const TrackCurve kCurve = ClosedLoop();
    EXPECT_EQ(kCurve.GetTime(1e30f), 1.0f);
    EXPECT_TRUE(std::isfinite(kCurve.GetTime(-1e30f)));
}

TEST(TrackCurve, ALoadedCurveWithFewerSamplesThanItsLengthGivesPointsOfItsSamples)
{
    // Length 10 at a spacing of 1e-9 would be ten billion samples; the
    // stream holds two, at x = 0 and x = 5.
    Wm3::RegisterSceneFactories();
    StreamBytes kSegmented;
    kSegmented.Text("").U32(2).F32(1e-9f).F32(10.0f).F32(10.0f).F32(0.0f).F32(0.0f).U32(2);
    kSegmented.F32(0.0f).F32(0.0f).F32(0.0f).F32(0.0f).F32(5.0f).F32(0.0f).F32(0.0f).F32(0.5f);
    StreamBytes kLine;
    kLine.Text("").I32(1).Byte(1).Byte(0).U32(2).F32(0.0f).F32(0.0f).F32(0.0f).F32(10.0f).F32(0.0f).F32(0.0f);
    const std::vector<unsigned char> kBytes = StreamBytes::Header(2, {1})
                                                  .Record("Wm3.SegmentedCurvef", kSegmented)
                                                  .Record("Wm3.BSplineCurve3f", kLine)
                                                  .Get();
    Wm3::Stream kStream;
    ASSERT_TRUE(kStream.Load(kBytes.data(), static_cast<int>(kBytes.size()))) << kStream.GetLastError();
    const TrackCurve kCurve(Wm3::DynamicCast<Wm3::SegmentedCurvef>(kStream.GetObjectAt(0)));

    // Arc lengths past every sample's index, up to the int range's end.
    for (float fS : {0.5f, 2.5f, 5.0f, 9.99f})
    {
        const Vector3f kPosition = kCurve.GetPosition(fS);
        EXPECT_TRUE(kPosition.X() >= 0.0f && kPosition.X() <= 5.0f) << fS << ": " << kPosition.X();
        EXPECT_EQ(kPosition.Y(), 0.0f) << fS;
        EXPECT_EQ(kPosition.Z(), 0.0f) << fS;
    }
}
