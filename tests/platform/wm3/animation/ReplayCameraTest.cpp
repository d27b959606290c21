/*
 * Saves replay camera spots to bytes, loads them back and compares each setting, the zone and the
 * curves, including a curve shared by two spots and a missing one. The refusal test then damages
 * single fields of a saved spot. Its offsets are counted back from the end of the record, so they
 * depend on the order and size of the last fields in the stream and must change along with them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <vector>

#include "platform/wm3/animation/ReplayCamera.h"
#include "platform/wm3/object/DynamicCast.h"
#include "platform/wm3/scene/BSplineCurve3.h"
#include "tests/platform/wm3/animation/StreamRecords.h"

using Wm3::Pointer;
using Wm3::ReplayCamera;
using Wm3::Vector3;

namespace {

Wm3::SegmentedCurvef* MakeLine(const char* acName, float fLength)
{
    // Two control points give a straight line from the origin along z, so the curve's length is
    // fLength.
    auto* pkCurve = new Wm3::SegmentedCurvef(
        new Wm3::BSplineCurve3f({Vector3<float>(0, 0, 0), Vector3<float>(0, 0, fLength)}, 1, false, true), 1.0f);
    pkCurve->SetName(acName);
    return pkCurve;
}

// A spot with every field set to a distinct value; the path curve is shared
// with a second spot that has no look curve.
struct Spots
{
    Spots()
    {
        RegisterTestFactories();
        First = new ReplayCamera;
        First->SetName("spot1");
        First->World.SetTranslate(Vector3<float>(10, 5, -3));
        // The spot has no parent, so its local and world transforms are the same.
        First->Local = First->World;
        // The axes are a turned but still right-handed set, the third being the cross product of
        // the first two. As they and the extents 40, 20 and 10 all differ, a mix-up while loading
        // would show.
        First->Zone = Wm3::Box3<float>(Vector3<float>(1, 2, 3), Vector3<float>(0, 0, 1), Vector3<float>(0, 1, 0),
                                       Vector3<float>(-1, 0, 0), 40, 20, 10);
        First->StartSpeed = 1;
        First->PathAcceleration = 2;
        First->PathDeceleration = 3;
        First->StartFov = 70;
        First->Fov = 55;
        First->ZoomFactor = 0.5f;
        First->LookAccelerationLimit = 4;
        First->FovRate = 6;
        First->Roll = -0.25f;
        First->Priority = 7;
        First->LookMode = ReplayCamera::LOOK_ALONG_CURVE;
        First->LookCurve = MakeLine("look", 30);
        First->PathCurve = MakeLine("path", 12);
        Second = new ReplayCamera;
        Second->SetName("spot2");
        // Both spots point to one curve object; the stream test checks that they still do after
        // loading.
        Second->PathCurve = First->PathCurve;
    }

    Pointer<ReplayCamera> First;
    Pointer<ReplayCamera> Second;
};

TEST(ReplayCamera, SpotsComeBackFromAStreamWithTheirCurves)
{
    Spots kSpots;
    Wm3::Stream kStream;
    ASSERT_TRUE(LoadObjects(SaveObjects({kSpots.First, kSpots.Second}), kStream)) << kStream.GetLastError();
    auto* pkFirst = Wm3::DynamicCast<ReplayCamera>(kStream.GetObjectAt(0));
    auto* pkSecond = Wm3::DynamicCast<ReplayCamera>(kStream.GetObjectAt(1));
    ASSERT_TRUE(pkFirst && pkSecond);
    EXPECT_EQ(pkFirst->World, kSpots.First->World);
    EXPECT_EQ(pkFirst->Zone.Center, kSpots.First->Zone.Center);
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(pkFirst->Zone.Axis[i], kSpots.First->Zone.Axis[i]);
        EXPECT_EQ(pkFirst->Zone.Extent[i], kSpots.First->Zone.Extent[i]);
    }
    // In the same order as afLoaded below. All nine values differ, so two swapped settings would
    // fail at both places.
    const float afExpected[] = {1, 2, 3, 70, 55, 0.5f, 4, 6, -0.25f};
    const float afLoaded[] = {pkFirst->StartSpeed, pkFirst->PathAcceleration, pkFirst->PathDeceleration,
                              pkFirst->StartFov,   pkFirst->Fov,              pkFirst->ZoomFactor,
                              pkFirst->LookAccelerationLimit, pkFirst->FovRate, pkFirst->Roll};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(afLoaded[i], afExpected[i]) << "setting " << i;
    EXPECT_EQ(pkFirst->Priority, 7);
    EXPECT_EQ(pkFirst->LookMode, ReplayCamera::LOOK_ALONG_CURVE);
    ASSERT_TRUE(pkFirst->LookCurve && pkFirst->PathCurve);
    EXPECT_EQ(pkFirst->LookCurve->GetName(), "look");
    EXPECT_EQ(pkFirst->LookCurve->GetLength(), 30.0f);
    // A link that was null when saved comes back as null.
    EXPECT_EQ(pkSecond->LookCurve, nullptr);
    // Compares pointers: the shared curve must come back as one object and not as two equal ones.
    EXPECT_EQ(pkSecond->PathCurve, pkFirst->PathCurve);
}

TEST(ReplayCamera, LoadingRefusesUnusableZonesSettingsAndCurves)
{
    Spots kSpots;
    // Only the first spot is saved, so there is a single camera record to find.
    const std::vector<unsigned char> kBytes = SaveObjects({kSpots.First});
    RecordBody kSpot{};
    ASSERT_TRUE(FindRecord(kBytes, "Wm3.ReplayCamera", kSpot));
    // From the end of the body: two curve links, two ints, nine settings,
    // then the zone's three extents.
    const size_t uiEnd = kSpot.At + kSpot.Length;
    // The two links take the last 8 bytes, the look curve first and the path curve after it.
    const size_t uiLookCurve = uiEnd - 8;
    // Roll is the last of the nine settings and starts 20 bytes before the end: 8 for the links, 8
    // for the two ints and 4 for itself.
    const size_t uiRoll = uiEnd - 8 - 8 - 4;
    // The nine settings take 36 bytes, so the third extent starts 8 + 8 + 36 + 4 = 56 bytes before
    // the end.
    const size_t uiLastExtent = uiEnd - 8 - 8 - 36 - 4;
    // The spot's own ID: used as a curve link it leads to an object that exists but has the wrong
    // class.
    const std::uint32_t uiSpotID = 1;
    struct Case
    {
        const char* name;
        std::function<void(std::vector<unsigned char>&)> corrupt;
    };
    const std::vector<Case> cases{
        {"a negative extent", [&](auto& b) { SetFloat(b, uiLastExtent, -1.0f); }},
        {"an infinite roll", [&](auto& b) { SetFloat(b, uiRoll, std::numeric_limits<float>::infinity()); }},
        {"a look curve that is a spot", [&](auto& b) { SetU32(b, uiLookCurve, uiSpotID); }},
    };
    for (const Case& rkCase : cases)
    {
        SCOPED_TRACE(rkCase.name);
        // Each case starts from the intact bytes, so only its own damage can cause the refusal.
        std::vector<unsigned char> kCorrupt = kBytes;
        rkCase.corrupt(kCorrupt);
        Wm3::Stream kStream;
        EXPECT_FALSE(LoadObjects(kCorrupt, kStream));
    }
}

}  // namespace
