#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ostream>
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

namespace {

std::uint32_t Bits(float f)
{
    std::uint32_t ui;
    std::memcpy(&ui, &f, sizeof(ui));
    return ui;
}

// An open polyline far from the origin with uneven segments, sampled every
// 0.7 units: sums and products of its coordinates round differently in
// single and in double precision.
TrackCurve FarCurve()
{
    return TrackCurve(new Wm3::SegmentedCurvef(
        new Wm3::BSplineCurve3f({Vector3f(1500.25f, 40.5f, -2200.75f), Vector3f(1512.6f, 41.3f, -2190.1f),
                                 Vector3f(1530.9f, 39.7f, -2185.4f), Vector3f(1541.3f, 42.2f, -2170.8f)},
                                1, false, true),
        0.7f));
}

}  // namespace

namespace {

// A curve time the fraction of the way from sample i to sample i + 1.
float TimeBetween(const Wm3::SegmentedCurvef& rkSamples, int i, float fFraction)
{
    const float fT0 = rkSamples.GetSample(i).Time;
    return fT0 + (rkSamples.GetSample(i + 1).Time - fT0) * fFraction;
}

// The first curve time at which the direction's smoothing takes the segment
// after sample i + 1 instead of the one before sample i (t - t_i reaches half
// the span, in float); the float before it is the last that does not.
float SwitchTime(const Wm3::SegmentedCurvef& rkSamples, int i)
{
    const float fT0 = rkSamples.GetSample(i).Time;
    const float fHalf = (rkSamples.GetSample(i + 1).Time - fT0) * 0.5f;
    float fT = fT0 + fHalf;
    while (std::nextafter(fT, 0.0f) - fT0 >= fHalf)
        fT = std::nextafter(fT, 0.0f);
    while (fT - fT0 < fHalf)
        fT = std::nextafter(fT, 2.0f);
    return fT;
}

struct Bits3
{
    std::uint32_t m_auiBits[3];
    bool operator==(const Bits3&) const = default;
};

Bits3 BitsOf(const Vector3f& rkV)
{
    return Bits3{{Bits(rkV.X()), Bits(rkV.Y()), Bits(rkV.Z())}};
}

std::ostream& operator<<(std::ostream& rkOut, const Bits3& rkBits)
{
    char acText[64];
    std::snprintf(acText, sizeof(acText), "{0x%08x, 0x%08x, 0x%08x}", rkBits.m_auiBits[0], rkBits.m_auiBits[1],
                  rkBits.m_auiBits[2]);
    return rkOut << acText;
}

}  // namespace

// The four operations' results as bit patterns on a curve far from the
// origin: which sums and products run in single and which in double
// precision decides the last bits, and checkpoint times depend on them.
TEST(TrackCurve, OperationsGiveTheirFixedBitsFarFromTheOrigin)
{
    const TrackCurve kCurve = FarCurve();
    const Wm3::SegmentedCurvef& rkSamples = *kCurve.GetCurve();
    const int iN = rkSamples.GetSampleQuantity();
    ASSERT_EQ(iN, 77);
    ASSERT_EQ(Bits(rkSamples.GetLength()), 0x42558d16u);

    struct PositionCase
    {
        float m_fS;
        Bits3 m_kExpected;
    };
    const PositionCase akPositions[] = {
        {0.35f, {{0x44bb9078, 0x42221190, 0xc5098859}}},
        {10.123f, {{0x44bc7d06, 0x4223fbe8, 0xc509225a}}},
        {20.0f, {{0x44bd84a0, 0x4223f5dc, 0xc508d309}}},
        {33.3f, {{0x44bf1f5f, 0x421f78aa, 0xc5089e4a}}},
        // Between the last sample and the end point.
        {53.1878f, {{0x44c0a5ed, 0x4228b081, 0xc507af62}}},
    };
    for (const PositionCase& rkCase : akPositions)
        EXPECT_EQ(BitsOf(kCurve.GetPosition(rkCase.m_fS)), rkCase.m_kExpected) << "position at " << rkCase.m_fS;

    struct LengthCase
    {
        Vector3f m_kPoint;
        std::uint32_t m_auiExpected[2];  // full, flat
    };
    const LengthCase akLengths[] = {
        // Behind the start, on the first segment, near the corners, past the
        // end.
        {Vector3f(1500.3f, 41.7f, -2201.3f), {0xbe86351b, 0xbea48320}},
        {Vector3f(1507.77f, 39.1f, -2196.2f), {0x410964a4, 0x410ad191}},
        {Vector3f(1521.13f, 43.9f, -2184.6f), {0x41cd9fa7, 0x41cfef3a}},
        {Vector3f(1525.5f, 38.2f, -2188.9f), {0x41eab08c, 0x41e955c4}},
        {Vector3f(1536.4f, 41.9f, -2177.35f), {0x4234fcbb, 0x4234829a}},
        {Vector3f(1542.9f, 42.9f, -2169.7f), {0x425d29ff, 0x425cd8e7}},
        // Well beside the line near its start, where the projection's sums
        // decide the last bits: summed in single precision they differ.
        {Vector3f(0x1.762838p+10f, 0x1.3f02cep+5f, -0x1.127692p+11f), {0x3f054bea, 0x3f0d8135}},
        {Vector3f(0x1.748e5ep+10f, 0x1.4b6352p+5f, -0x1.111c8ap+11f), {0x40334f59, 0x40313f5b}},
        {Vector3f(0x1.76fcc8p+10f, 0x1.44a7fp+5f, -0x1.11983ap+11f), {0x40f33037, 0x40f3a5eb}},
        {Vector3f(0x1.779cap+10f, 0x1.4dcc4ep+5f, -0x1.104dfp+11f), {0x4137d613, 0x41381093}},
    };
    for (const LengthCase& rkCase : akLengths)
    {
        for (int iFlat = 0; iFlat < 2; ++iFlat)
        {
            char acActual[16];
            std::snprintf(acActual, sizeof(acActual), "0x%08x", Bits(kCurve.GetLength(rkCase.m_kPoint, iFlat == 1)));
            EXPECT_EQ(Bits(kCurve.GetLength(rkCase.m_kPoint, iFlat == 1)), rkCase.m_auiExpected[iFlat])
                << "length of " << rkCase.m_kPoint.X() << ", " << rkCase.m_kPoint.Y() << ", " << rkCase.m_kPoint.Z()
                << (iFlat ? " flat" : "") << ": " << acActual;
        }
    }

    struct TimeCase
    {
        float m_fS;
        std::uint32_t m_uiExpected;
    };
    const TimeCase akTimes[] = {
        {-3.5f, 0xc0600000}, {0.0f, 0x00000000}, {7.77f, 0x3e226fa4},
        {29.4f, 0x3f102a0d}, {52.9f, 0x3f7db337}, {60.0f, 0x40f39750},
    };
    for (const TimeCase& rkCase : akTimes)
        EXPECT_EQ(Bits(kCurve.GetTime(rkCase.m_fS)), rkCase.m_uiExpected) << "time at " << rkCase.m_fS;

    // Directions in the spans of samples 2, 3 (the first smoothed), 10, N - 4
    // (the last smoothed) and N - 3: a quarter into the span (smoothed with
    // the segment before), at the switch to the segment after, and three
    // quarters into it.
    struct DirectionCase
    {
        int m_iSample;
        Bits3 m_akExpected[3];
    };
    const DirectionCase akDirections[] = {
        // Unsmoothed: the plain segment direction across the span.
        {2, {{{0x3f419cc7, 0x3d48a454, 0x3f27030c}}, {{0x3f419cc7, 0x3d48a454, 0x3f27030c}},
             {{0x3f419cc7, 0x3d48a454, 0x3f27030c}}}},
        {3, {{{0x3f419de9, 0x3d48b2fc, 0x3f2701ac}}, {{0x3f419e49, 0x3d48b7df, 0x3f270135}},
             {{0x3f41a1f1, 0x3d48b70f, 0x3f26fcf8}}}},
        // At the polyline's first corner.
        {23, {{{0x3f63a071, 0xbca5c998, 0x3eea0da1}}, {{0x3f6b9a69, 0xbd2c8bf4, 0x3ec71b3f}},
              {{0x3f6f2482, 0xbd5a41d3, 0x3eb4ac73}}}},
        {iN - 4, {{{0x3f131a87, 0x3e0d6f29, 0x3f4e8282}}, {{0x3f1318a5, 0x3e0d6eaa, 0x3f4e83df}},
                  {{0x3f13189e, 0x3e0d7011, 0x3f4e83d5}}}},
        {iN - 3, {{{0x3f131888, 0x3e0d7445, 0x3f4e83b6}}, {{0x3f131888, 0x3e0d7445, 0x3f4e83b6}},
                  {{0x3f131888, 0x3e0d7445, 0x3f4e83b6}}}},
    };
    for (const DirectionCase& rkCase : akDirections)
    {
        const float afT[3] = {TimeBetween(rkSamples, rkCase.m_iSample, 0.25f), SwitchTime(rkSamples, rkCase.m_iSample),
                              TimeBetween(rkSamples, rkCase.m_iSample, 0.75f)};
        for (int k = 0; k < 3; ++k)
        {
            Vector3f kDirection;
            ASSERT_TRUE(kCurve.GetDirection(afT[k], kDirection));
            EXPECT_EQ(BitsOf(kDirection), rkCase.m_akExpected[k]) << "sample " << rkCase.m_iSample << " case " << k;
        }
    }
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
