#include "tests/tools/DemoInstallation.h"

#include "bx/physics/camera/GameCameraP.h"
#include "bx/physics/camera/ReplayCameraP.h"
#include "bx/physics/rig/CentreLineRider.h"
#include "bx/physics/rig/RigBike.h"
#include "bx/physics/rig/RigTrack.h"
#include "platform/wm3/scene/PerspectiveCamera.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// The replay camera spots of the track's "_cam" scene.
std::vector<Wm3::Pointer<Wm3::ReplayCamera>> LoadSpots(const DemoTrack& rkTrack)
{
    Wm3::Stream kStream;
    std::vector<Wm3::Pointer<Wm3::ReplayCamera>> kSpots;
    const std::string kPath = std::string("scene/") + static_cast<const char*>(rkTrack.m_kName) + "/scene_cam";
    if (!LoadDemoObjects(kPath.c_str(), kStream))
        return kSpots;
    for (int i = 0; i < kStream.GetObjectCount(); ++i)
    {
        Wm3::Object* pkObject = kStream.GetObjectAt(i);
        if (pkObject && pkObject->GetType().IsDerived(Wm3::ReplayCamera::TYPE))
            kSpots.emplace_back(static_cast<Wm3::ReplayCamera*>(pkObject));
    }
    return kSpots;
}

}  // namespace

// A bike ridden along the first demo track by the built-in rider, with the
// follow camera and the replay camera in its world as the race has them.
TEST(CameraFollow, FollowsTheBikeAlongADemoTrackAndTheReplayCameraChangesSpots)
{
    const std::vector<DemoTrack> kTracks = LoadDemoTracks();
    ASSERT_FALSE(kTracks.empty());
    const DemoTrack& rkTrack = kTracks.front();
    const std::vector<Wm3::Pointer<Wm3::ReplayCamera>> kSpots = LoadSpots(rkTrack);
    ASSERT_GT(kSpots.size(), 2u);

    RigTrack kTrack(rkTrack.m_spkTrackSoup, rkTrack.m_spkCurve);
    RigBike kRider(kTrack, 10.0f, 0.0, 7, {});
    BikeP& rkBike = kRider.GetBike();
    Wm3::Pointer<Wm3::Camera> spkFollow = new Wm3::PerspectiveCamera, spkReplay = new Wm3::PerspectiveCamera;
    GameCameraP* pkFollow =
        GameCameraP::Create(nullptr, &kRider.GetSystem(), spkFollow, &rkBike, 16.0f / 9.0f, 0.5f, 2000.0f);
    ReplayCameraP* pkReplay =
        ReplayCameraP::Create(&kRider.GetSystem(), nullptr, spkReplay, &rkBike, kSpots, 16.0f / 9.0f, 0.5f, 2000.0f);

    CentreLineRider kSteering(kTrack.GetCurve());
    std::set<int> kSpotsUsed;
    const unsigned int uiSteps = 4000;  // a minute of riding
    for (unsigned int uiStep = 1; uiStep <= uiSteps; ++uiStep)
    {
        kSteering.Steer(rkBike);
        kRider.Step();

        const Wm3::Vector3d kBike = rkBike.GetPosition();
        const CameraP::State kFollow = pkFollow->GetNewState();
        const Wm3::Vector3d kOffset = kFollow.m_kPosition - kBike;
        ASSERT_GT(kOffset.Length(), 2.5) << "step " << uiStep;
        ASSERT_LT(kOffset.Length(), 6.0) << "step " << uiStep;
        ASSERT_GT(kOffset.Y(), 1.0) << "step " << uiStep;
        // Looking past the bike: the look point lies ahead, the bike between.
        const Wm3::Vector3d kToLook = kFollow.m_kLookPoint - kFollow.m_kPosition;
        ASSERT_GT(kToLook.Dot(kBike - kFollow.m_kPosition), 0.0) << "step " << uiStep;
        ASSERT_NEAR((kFollow.m_kLookPoint - kBike).Length(), GameCameraP::LOOK_AHEAD, 0.5) << "step " << uiStep;

        const int iSpot = pkReplay->GetSpot();
        ASSERT_GE(iSpot, 0) << "step " << uiStep;
        kSpotsUsed.insert(iSpot);
        if (kSpots[iSpot]->PathCurve)
            continue;  // on its path
        // A spot without a path is where the spot stands.
        EXPECT_NEAR((pkReplay->GetNewState().m_kPosition - Wm3::Vector3d(kSpots[iSpot]->World.GetTranslate())).Length(),
                    0.0, 1e-4);
    }
    EXPECT_GE(kSpotsUsed.size(), 3u);

    // The kit camera shows the follow camera's new state a step after it.
    pkFollow->UpdateScene(0.0, RigBike::STEP_LENGTH);
    spkFollow->UpdateGS(pkFollow->GetStamp() + RigBike::STEP_LENGTH);
    EXPECT_NEAR((Wm3::Vector3d(spkFollow->GetWorldLocation()) - pkFollow->GetNewState().m_kPosition).Length(), 0.0, 1e-3);
}
