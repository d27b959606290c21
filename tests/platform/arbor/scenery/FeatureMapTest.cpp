/*
 * Checks how a feature map turns world positions into pixel values and draws random points from
 * them. The tests write small pictures into a scratch directory and lay them over a ground mesh,
 * whose rectangle fixes the map's offset and size. Reading a value works right after construction,
 * while drawing points needs CalculateDistribution first. A map that lacks its picture or mesh
 * stays usable but invalid and reads 0 everywhere it is asked here.
 */
#include <gtest/gtest.h>

#include <set>

#include "base/random/Random.h"
#include "platform/arbor/file/FileIO.h"
#include "platform/arbor/scenery/FeatureMap.h"
#include "tests/platform/arbor/scenery/SceneryFixtures.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScratchDirectory.h"

namespace {

// A world position and the red value expected there, 0 outside the map.
struct MapCase
{
    float m_fX, m_fZ;
    int m_iFeature;
};

}  // namespace

TEST(FeatureMap, PixelsCoverTheMeshRectangleRowsAlongZ)
{
    ScratchDirectory kScratch;
    // 4 x 2 pixels over x 10 .. 14, z -2 .. 0: 1 m a pixel, row 0 at z -2.
    WritePicture(kScratch / "map.png", 4, {10, 20, 30, 40, 50, 60, 70, 80});
    const Wm3::FileIO kFiles(kScratch.GetPath().c_str(), Wm3::FileIO::Storage::PLAIN);
    const Wm3::Pointer<Wm3::TriMesh> spkMesh = MakeGroundMesh(10.0f, -2.0f, 14.0f, 0.0f);
    const Wm3::FeatureMap kMap("map.png", &kFiles, spkMesh);
    ASSERT_TRUE(kMap.IsValid());
    EXPECT_EQ(kMap.GetWorldOffset().X(), 10.0f);
    // The offset is a two-part vector, so its Y holds the world z.
    EXPECT_EQ(kMap.GetWorldOffset().Y(), -2.0f);
    EXPECT_EQ(kMap.GetWorldSize().X(), 4.0f);
    // For example x 13.5 is 3.5 from the left edge, hence column 3, and z -1.5 lies in row 0: the
    // value is 40. With x 10.5 and z -0.5 it is column 0 of row 1, the fifth value, 50.
    const MapCase akCases[] = {
        {10.0f, -2.0f, 10}, {10.99f, -1.01f, 10}, {11.0f, -2.0f, 20}, {13.5f, -1.5f, 40},
        {10.5f, -0.5f, 50}, {13.99f, -0.01f, 80},
        // Outside the rectangle (its far edges included).
        {9.99f, -1.0f, 0},  {14.0f, -1.0f, 0},   {12.0f, 0.0f, 0},   {12.0f, -2.01f, 0},
    };
    for (const MapCase& rkCase : akCases)
        EXPECT_EQ(kMap.GetFeature(rkCase.m_fX, rkCase.m_fZ), rkCase.m_iFeature) << rkCase.m_fX << ", " << rkCase.m_fZ;
}

TEST(FeatureMap, DrawsPointsOnlyWhereThereAreFeatures)
{
    ScratchDirectory kScratch;
    // The only feature is column 2 of row 1, which covers x 2 to 3 and z 1 to 2 on the mesh below.
    WritePicture(kScratch / "one.png", 4, {0, 0, 0, 0, 0, 0, 255, 0});
    WritePicture(kScratch / "none.png", 2, {0, 0});
    const Wm3::FileIO kFiles(kScratch.GetPath().c_str(), Wm3::FileIO::Storage::PLAIN);
    const Wm3::Pointer<Wm3::TriMesh> spkMesh = MakeGroundMesh(0.0f, 0.0f, 4.0f, 2.0f);
    Wm3::FeatureMap kOne("one.png", &kFiles, spkMesh);
    // A fixed seed keeps the drawn points the same from run to run.
    Wm3::Random kRandom(7);
    Wm3::Vector2f kPoint;
    EXPECT_FALSE(kOne.SamplePoint(kRandom, kPoint)) << "no distribution before it is calculated";
    kOne.CalculateDistribution();
    for (int i = 0; i < 100; ++i)
    {
        ASSERT_TRUE(kOne.SamplePoint(kRandom, kPoint));
        EXPECT_EQ(kOne.GetFeature(kPoint.X(), kPoint.Y()), 255);
    }
    Wm3::FeatureMap kNone("none.png", &kFiles, spkMesh);
    kNone.CalculateDistribution();
    // With every pixel 0 there is nothing to draw from, even after the calculation, and the caller
    // must be told so.
    EXPECT_FALSE(kNone.SamplePoint(kRandom, kPoint));
}

TEST(FeatureMap, AMissingPictureOrMeshIsLoggedAndHasNoFeatures)
{
    ScratchDirectory kScratch;
    WritePicture(kScratch / "map.png", 1, {200});
    const Wm3::FileIO kFiles(kScratch.GetPath().c_str(), Wm3::FileIO::Storage::PLAIN);
    // The maps log while they are constructed, so the capture has to exist before them.
    LogCapture kLog;
    const Wm3::FeatureMap kMissing("absent.png", &kFiles, MakeGroundMesh(0.0f, 0.0f, 1.0f, 1.0f));
    EXPECT_TRUE(kLog.Contains("absent.png"));
    const Wm3::FeatureMap kNoMesh("map.png", &kFiles, nullptr);
    EXPECT_TRUE(kLog.Contains("feature map map.png has no ground mesh"));
    for (const Wm3::FeatureMap* pkMap : {&kMissing, &kNoMesh})
    {
        EXPECT_FALSE(pkMap->IsValid());
        // The point lies inside the mesh given to kMissing, so the 0 comes from the missing
        // picture and not from being outside.
        EXPECT_EQ(pkMap->GetFeature(0.5f, 0.5f), 0);
    }
}
