/*
 * Checks the geometry and data of each demo track against its centre line: scene objects and
 * checkpoints, ground and walls, the environment below, the track area map and the replay camera
 * zones. The tests walk the samples of the curve, which lie 1 m apart, and use Sample for a point
 * and Side for the direction across the road. Ground and walls are probed both in the triangle
 * soup and in a collision world built from it, so an error in either shows up.
 */
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>

#include "bx/physics/collision/PhysMaterial.h"
#include "bx/physics/collision/RaySegmentInfo.h"
#include "platform/wm3/animation/ReplayCamera.h"
#include "platform/wm3/math/InBox.h"
#include "platform/wm3/object/DynamicCast.h"
#include "platform/wm3/scene/Node.h"
#include "platform/wm3/scene/TriMesh.h"
#include "tests/tools/DemoInstallation.h"

using Wm3::DynamicCast;

namespace {

std::string Name(const DemoTrack& rkTrack)
{
    return static_cast<const char*>(rkTrack.m_kName);
}

// With a spacing of 1 m, which the first test checks, the index is also roughly the distance in
// metres.
Wm3::Vector3f Sample(const DemoTrack& rkTrack, int i)
{
    return rkTrack.m_spkCurve->GetSample(i).Position;
}

// The horizontal unit side vector (up x forward) at sample i.
Wm3::Vector3f Side(const DemoTrack& rkTrack, int i)
{
    // Taken between both neighbours, so the direction at a bend is the mean of the pieces before
    // and after the sample.
    Wm3::Vector3f kForward = Sample(rkTrack, i + 1) - Sample(rkTrack, i - 1);
    // Dropped before normalizing, so that on a slope the side vector stays level and offsets along
    // it are true horizontal metres.
    kForward.Y() = 0.0f;
    kForward.Normalize();
    // For a road heading along +z this gives (1, 0, 0), so positive offsets lie on the +x side.
    return Wm3::Vector3f(0.0f, 1.0f, 0.0f).Cross(kForward);
}

// Whether the segment meets one of the listed triangles of the soup ahead of
// its start (the line test also reports triangles behind it).
bool HitsWall(const Collision::PolySoup& rkSoup, const std::vector<int>& rkWalls, const Wm3::Vector3f& rkFrom,
              const Wm3::Vector3f& rkTo)
{
    for (int t : rkWalls)
    {
        float fFraction = 0.0f;
        Wm3::Vector3f kPoint;
        // The fraction must be at most 1 to end the search at rkTo, and the dot product must be
        // positive to drop hits behind rkFrom. A wall 12 m out on a 13 m segment has a fraction of
        // about 0.92.
        if (rkSoup.GetTriangle(t).IntersectLine(fFraction, kPoint, rkFrom, rkTo, rkSoup.GetVertices()) &&
            fFraction <= 1.0f && (kPoint - rkFrom).Dot(rkTo - rkFrom) > 0.0f)
            return true;
    }
    return false;
}

TEST(DemoTracks, EveryTrackHasItsSceneCentreLineAndCheckpoints)
{
    const std::vector<DemoTrack> kTracks = LoadDemoTracks();
    ASSERT_GE(kTracks.size(), 2u);
    for (const DemoTrack& rkTrack : kTracks)
    {
        SCOPED_TRACE(Name(rkTrack));
        const std::string kScenes = "scene/" + Name(rkTrack) + "/";
        EXPECT_TRUE(GetInstalledFiles().FileExists((kScenes + "scene.wmof").c_str()));
        Wm3::Stream kScene;
        ASSERT_TRUE(LoadDemoObjects((kScenes + "scene").c_str(), kScene));
        auto* pkRoot = DynamicCast<Wm3::Node>(kScene.GetObjectAt(0));
        ASSERT_NE(pkRoot, nullptr);
        // Has to be a triangle mesh, since its vertices give the rectangle of the track area map;
        // for the other three a geometry is enough.
        EXPECT_NE(DynamicCast<Wm3::TriMesh>(pkRoot->GetObjectByName("terrainmap_shape")), nullptr);
        for (const char* acMesh : {"worldShape", "track0Shape", "track1Shape"})
            EXPECT_NE(DynamicCast<Wm3::Geometry>(pkRoot->GetObjectByName(acMesh)), nullptr) << acMesh;

        const float fLength = rkTrack.m_spkCurve->GetLength();
        EXPECT_GE(fLength, 1000.0f);
        EXPECT_LE(fLength, 3000.0f);
        EXPECT_EQ(rkTrack.m_spkCurve->GetSpacing(), 1.0f);
        EXPECT_TRUE(rkTrack.m_spkCurve->GetCurve()->IsOpen());
        EXPECT_FALSE(rkTrack.m_spkCurve->GetCurve()->IsLoop());
        ASSERT_GT(rkTrack.m_kCheckpoints.GetQuantity(), 1);
        EXPECT_GE(rkTrack.m_iStartPosition, 0);
        // Starting from the start position makes the first checkpoint lie beyond the start and
        // each later one beyond its predecessor. After the loop the variable holds the last
        // checkpoint, which is the finish.
        int iPrevious = rkTrack.m_iStartPosition;
        for (int k = 0; k < rkTrack.m_kCheckpoints.GetQuantity(); ++k)
        {
            EXPECT_GT(rkTrack.m_kCheckpoints[k], iPrevious);
            iPrevious = rkTrack.m_kCheckpoints[k];
        }
        // The finish lies on the centre line, near its end.
        EXPECT_LE(static_cast<float>(iPrevious), fLength);
        // On a 1000 m line the finish must lie between 980 and 1000.
        EXPECT_GE(static_cast<float>(iPrevious), fLength - 20.0f);
    }
}

// Probes the ground at five offsets at each sample, and the walls on both sides at every tenth.
// Faults are added with their sample number instead of ending the test, so one run shows where a
// track is broken.
TEST(DemoTracks, GroundOfTheTrackLiesUnderTheWholeCentreLineAndWallsFaceTheRoad)
{
    for (const DemoTrack& rkTrack : LoadDemoTracks())
    {
        SCOPED_TRACE(Name(rkTrack));
        const std::unique_ptr<Collision::System> pkWorld = BuildTrackWorld(*rkTrack.m_spkTrackSoup);
        const PhysMaterial* akTable = PhysMaterial::GetTable();
        std::set<const Collision::Material*> kRoadMaterials;
        std::vector<int> kWalls;
        for (int t = 0; t < rkTrack.m_spkTrackSoup->GetTriangleQuantity(); ++t)
        {
            // Walls are recognized by the address of their material, entry 3 of the table, and
            // collected once per track because HitsWall is called for many samples.
            if (rkTrack.m_spkTrackSoup->GetTriangle(t).m_pkMaterial == &akTable[3])
                kWalls.push_back(t);
        }
        const int iSamples = rkTrack.m_spkCurve->GetSampleQuantity();
        int iFaults = 0;
        // Stops after five faults, since one bad stretch would otherwise report hundreds. The
        // limit is tested per sample, so a few more can appear.
        for (int i = 0; i < iSamples && iFaults < 5; ++i)
        {
            const Wm3::Vector3f kPoint = Sample(rkTrack, i);
            const Wm3::Vector3f kSide = Side(rkTrack, i);
            // Level ground of a drivable material across the track, and
            // nothing above it.
            for (float fOffset : {0.0f, -3.5f, 3.5f, -11.0f, 11.0f})
            {
                const Wm3::Vector3f kAt = kPoint + kSide * fOffset;
                Collision::RaySegmentInfo kHit;
                const bool bGround = FindGround(*pkWorld, kAt.X(), kAt.Z(), kHit);
                const auto* pkMaterial = static_cast<const PhysMaterial*>(kHit.m_pkMaterial);
                // Ground counts as level within 2 cm of the sample's height, even 11 m to the
                // side. The null test stands before GetDrivable, which needs a material.
                if (!bGround || std::abs(kHit.m_kPoint.Y() - kPoint.Y()) > 0.02f || !pkMaterial ||
                    pkMaterial->GetDrivable() == 0)
                {
                    ADD_FAILURE() << "no level drivable ground at sample " << i << ", offset " << fOffset;
                    ++iFaults;
                }
                // Only the centre line adds to the set, so the count of four below speaks of
                // surfaces that are ridden along the line and not of the ground beside it.
                if (fOffset == 0.0f && pkMaterial)
                    kRoadMaterials.insert(pkMaterial);
            }
            // Walls stand at both edges facing the road (a ray from the road
            // outwards, below their tops, meets them: the line test is
            // one-sided), and the grid files them where they stand.
            if (i % 10 == 0)
            {
                for (float fDirection : {-1.0f, 1.0f})
                {
                    // Raised 0.6 m so that the ray runs above the level ground and meets only what
                    // stands up from it.
                    const Wm3::Vector3f kFrom = kPoint + Wm3::Vector3f(0.0f, 0.6f, 0.0f);
                    const Wm3::Vector3f kOut = kSide * fDirection;
                    const bool bFacing = HitsWall(*rkTrack.m_spkTrackSoup, kWalls, kFrom, kFrom + kOut * 13.0f);
                    Collision::RaySegmentInfo kHit;
                    // A short segment from 11.5 to 12.5 m finds the wall only if the grid has it
                    // near 12 m. The soup test above cannot show that, as it goes through the
                    // triangles without the grid.
                    const bool bFiled = pkWorld->SegmentQuery(kHit, kFrom + kOut * 11.5f, kFrom + kOut * 12.5f, 1u) &&
                                        kHit.m_pkMaterial == &akTable[3];
                    if (!bFacing || !bFiled)
                    {
                        // The text ends in "in the grid" when the triangles are right and only the
                        // query failed.
                        ADD_FAILURE() << "no wall facing the road at sample " << i << " on side " << fDirection
                                      << (bFacing ? " in the grid" : "");
                        ++iFaults;
                    }
                }
            }
        }
        // Street, off-road trail, grass and a wooden kicker on every track.
        EXPECT_EQ(kRoadMaterials.size(), 4u);
    }
}

// Compares heights at every tenth sample. The environment must exist under the line and lie
// strictly below it, so that it cannot cover the road.
TEST(DemoTracks, TheEnvironmentLiesBelowTheTrack)
{
    for (const DemoTrack& rkTrack : LoadDemoTracks())
    {
        SCOPED_TRACE(Name(rkTrack));
        const std::unique_ptr<Collision::System> pkWorld = BuildTrackWorld(*rkTrack.m_spkEnvironmentSoup);
        for (int i = 0; i < rkTrack.m_spkCurve->GetSampleQuantity(); i += 10)
        {
            const Wm3::Vector3f kPoint = Sample(rkTrack, i);
            Collision::RaySegmentInfo kHit;
            ASSERT_TRUE(FindGround(*pkWorld, kPoint.X(), kPoint.Z(), kHit)) << "sample " << i;
            EXPECT_LT(kHit.m_kPoint.Y(), kPoint.Y()) << "sample " << i;
        }
    }
}

// Lets unique_ptr own SDL surfaces, so they are freed even when an ASSERT leaves the test early.
struct SurfaceRelease
{
    void operator()(SDL_Surface* pkSurface) const { SDL_FreeSurface(pkSurface); }
};

// Measures the map mesh's rectangle in x and z, loads the track area picture and requires one
// pixel per metre. It then looks up points on the track, which must be marked, and two opposite
// corners, which must not.
TEST(DemoTracks, TheTrackAreaMapMarksTheTrackUnderTheMapMesh)
{
    for (const DemoTrack& rkTrack : LoadDemoTracks())
    {
        SCOPED_TRACE(Name(rkTrack));
        Wm3::Stream kScene;
        ASSERT_TRUE(LoadDemoObjects(("scene/" + Name(rkTrack) + "/scene").c_str(), kScene));
        auto* pkMesh = DynamicCast<Wm3::TriMesh>(kScene.GetObjectAt(0)->GetObjectByName("terrainmap_shape"));
        ASSERT_NE(pkMesh, nullptr);
        // Starts as an inverted rectangle, smallest values at the maximum and largest at its
        // negative, so the first vertex sets all four bounds.
        float fX0 = Wm3::Mathf::MAX_REAL, fZ0 = Wm3::Mathf::MAX_REAL, fX1 = -fX0, fZ1 = -fZ0;
        for (const Wm3::Vector3f& rkVertex : pkMesh->GetVertices())
        {
            fX0 = std::min(fX0, rkVertex.X());
            fZ0 = std::min(fZ0, rkVertex.Z());
            fX1 = std::max(fX1, rkVertex.X());
            fZ1 = std::max(fZ1, rkVertex.Z());
        }
        std::vector<char> kBytes;
        ASSERT_TRUE(GetInstalledFiles().Load(("textures/" + Name(rkTrack) + "/trackarea.png").c_str(), kBytes));
        // The memory stream reads from kBytes without copying, so the buffer must live through
        // this call. The final 1 makes SDL_image close the stream.
        std::unique_ptr<SDL_Surface, SurfaceRelease> spkMap(
            IMG_Load_RW(SDL_RWFromConstMem(kBytes.data(), static_cast<int>(kBytes.size())), 1));
        ASSERT_NE(spkMap, nullptr) << IMG_GetError();
        // In this format a pixel is three bytes with red first, whatever the file held, and the
        // lookup below relies on that.
        std::unique_ptr<SDL_Surface, SurfaceRelease> spkGrey(SDL_ConvertSurfaceFormat(spkMap.get(), SDL_PIXELFORMAT_RGB24, 0));
        ASSERT_NE(spkGrey, nullptr);
        // One pixel per metre over the mesh's rectangle, row 0 at its
        // smallest z.
        ASSERT_EQ(static_cast<float>(spkGrey->w), fX1 - fX0);
        ASSERT_EQ(static_cast<float>(spkGrey->h), fZ1 - fZ0);
        auto Value = [&](const Wm3::Vector3f& rkPoint) {
            // floor rather than a plain cast, which would turn -0.5 into column 0 and hide a point
            // outside the map. With fX0 at -50 an x of -47.5 gives column 2.
            const int c = static_cast<int>(std::floor(rkPoint.X() - fX0));
            const int r = static_cast<int>(std::floor(rkPoint.Z() - fZ0));
            EXPECT_TRUE(c >= 0 && c < spkGrey->w && r >= 0 && r < spkGrey->h);
            // Rows are stepped by pitch because SDL may pad them beyond three times the width.
            // Column 2 starts at byte 6 of its row, and the red value stands for the grey.
            return static_cast<const unsigned char*>(spkGrey->pixels)[r * spkGrey->pitch + 3 * c];
        };
        int iOnTrack = 0;
        for (int i = 0; i < rkTrack.m_spkCurve->GetSampleQuantity(); ++i)
        {
            // 11.5 m reaches almost to the walls near 12 m, so the marked area must span nearly
            // the full width between them.
            for (float fOffset : {0.0f, -11.5f, 11.5f})
            {
                if (Value(Sample(rkTrack, i) + Side(rkTrack, i) * fOffset) >= 128)
                    ++iOnTrack;
            }
        }
        // Three points per sample, so 1000 samples must give 3000 marked points; a single unmarked
        // one fails.
        EXPECT_EQ(iOnTrack, 3 * rkTrack.m_spkCurve->GetSampleQuantity());
        // Off the track the map says so: the margin round the map is never
        // track.
        for (const Wm3::Vector3f& rkCorner : {Wm3::Vector3f(fX0 + 0.5f, 0, fZ0 + 0.5f), Wm3::Vector3f(fX1 - 0.5f, 0, fZ1 - 0.5f)})
            EXPECT_LT(Value(rkCorner), 128);
    }
}

// Each sample of the centre line must lie in the zone of at least one replay camera, so that no
// stretch is left without a view. Overlapping zones are accepted.
TEST(DemoTracks, ReplayCameraZonesCoverTheWholeCentreLine)
{
    for (const DemoTrack& rkTrack : LoadDemoTracks())
    {
        SCOPED_TRACE(Name(rkTrack));
        Wm3::Stream kCameras;
        ASSERT_TRUE(LoadDemoObjects(("scene/" + Name(rkTrack) + "/scene_cam").c_str(), kCameras));
        std::vector<const Wm3::ReplayCamera*> kSpots;
        for (int k = 0; k < kCameras.GetObjectCount(); ++k)
        {
            const auto* pkSpot = DynamicCast<Wm3::ReplayCamera>(kCameras.GetObjectAt(k));
            ASSERT_NE(pkSpot, nullptr);
            // A length of 1 shows that the rotation carries no scale in its third column.
            EXPECT_NEAR(pkSpot->World.GetRotate().GetColumn(2).Length(), 1.0f, 1e-5f);
            // Plain pointers into the stream's objects, used only while kCameras is in scope.
            kSpots.push_back(pkSpot);
        }
        for (int i = 0; i < rkTrack.m_spkCurve->GetSampleQuantity(); ++i)
        {
            const Wm3::Vector3f kPoint = Sample(rkTrack, i);
            // any_of is false for an empty list, so a file without cameras fails at each sample
            // instead of passing unnoticed.
            EXPECT_TRUE(std::any_of(kSpots.begin(), kSpots.end(),
                                    [&](const Wm3::ReplayCamera* pkSpot) { return Wm3::InBox(kPoint, pkSpot->Zone); }))
                << "sample " << i;
        }
    }
}

}  // namespace
