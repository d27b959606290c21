/*
 * Sets up complete races from the demo's track files and checks the scene, the camera and the
 * first seconds of a ride, then makes sure that incomplete tracks are refused with a message.
 * LoadDemoTracks supplies names and settings, FilesOf turns a track into file names and
 * TrackLoading loads those along with the bike's. The bike master and the race scene are both
 * filled from that one loading, so it has to run before either is set up. Races with and without
 * effects share the loaded objects.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "bx/RegisterGameFactories.h"
#include "bx/app/BikeMaster.h"
#include "bx/physics/RiderP.h"
#include "bx/race/BikePC.h"
#include "bx/race/RaceBike.h"
#include "bx/race/RaceBikeDisplay.h"
#include "bx/race/RaceMode.h"
#include "bx/race/RaceScene.h"
#include "bx/race/RaceScenery.h"
#include "bx/race/RaceStepArithmetic.h"
#include "platform/arbor/app/ArkSystem.h"
#include "platform/arbor/mode/Mode.h"
#include "platform/arbor/mode/StateLoading.h"
#include "platform/arbor/scenery/VegGrid.h"
#include "platform/wm3/image/Texture.h"
#include "platform/wm3/object/DynamicCast.h"
#include "platform/wm3/scene/FogState.h"
#include "platform/wm3/scene/ZBufferState.h"
#include "tests/support/LogCapture.h"
#include "tests/tools/BikeLoading.h"
#include "tests/tools/DemoInstallation.h"

namespace {

// Loads a track's scene, soup, camera and skybox files, the vegetation's
// and the bike's.
class TrackLoading : public BikeLoading
{
public:
    TrackLoading(Wm3::Mode* pkMode, const BikeMaster& rkMaster, const RaceScene::Files& rkFiles)
        : BikeLoading(pkMode, rkMaster), m_rkFiles(rkFiles)
    {
    }
    bool AddLoaders() override
    {
        AddLoader(m_rkFiles.m_kScene);
        AddLoader(m_rkFiles.m_kSoup);
        // The camera file's name is built from the scene's: "scene/forest/scene" gives
        // "scene/forest/scene_cam".
        AddLoader(m_rkFiles.m_kScene + "_cam");
        AddLoader(m_rkFiles.m_kSkybox);
        AddLoader("scene/veg");
        // The base class adds the bike's files, and its answer becomes the answer for the whole
        // list.
        return BikeLoading::AddLoaders();
    }

private:
    // Refers to the caller's struct, which therefore has to outlive this object; AddLoaders takes
    // the names from it.
    const RaceScene::Files& m_rkFiles;
};

RaceScene::Files FilesOf(const DemoTrack& rkTrack)
{
    // For a track named forest this gives "scene/forest/scene", "scene/forest/scene_soup" and
    // "textures/forest/". The skybox name comes from the configuration and is used unchanged.
    const Wm3::String kDirectory = Wm3::String("scene/") + rkTrack.m_kName + "/";
    return RaceScene::Files{kDirectory + "scene", kDirectory + "scene_soup", rkTrack.m_kSkybox,
                            Wm3::String("textures/") + rkTrack.m_kName + "/", nullptr, rkTrack.m_iId};
}

class DemoRaceScene : public testing::Test
{
protected:
    DemoRaceScene() : m_pkSystem(std::make_unique<Wm3::ArkSystem>(GetInstalledDirectory().c_str(), nullptr))
    {
        RegisterGameFactories();
    }
    // The tests' bike masters are local and already gone here. The class-wide animations are
    // cleared so that they do not carry over into the next test.
    ~DemoRaceScene() override { RiderP::SetFallAnimations(nullptr, nullptr); }

    std::unique_ptr<Wm3::ArkSystem> m_pkSystem;
};

}  // namespace

TEST_F(DemoRaceScene, EveryTrackSetsUpARaceWithItsBikeOnScreen)
{
    for (const DemoTrack& rkTrack : LoadDemoTracks())
    {
        SCOPED_TRACE(static_cast<const char*>(rkTrack.m_kName));
        BikeMaster kMaster;
        const RaceScene::Files kFiles = FilesOf(rkTrack);
        Wm3::Mode kLoadingMode;
        TrackLoading kLoading(&kLoadingMode, kMaster, kFiles);
        kLoading.Run();
        ASSERT_TRUE(kMaster.Setup(kLoading, nullptr, nullptr));
        // The race is local to this loop, so the one without effects is destroyed before the one
        // with effects is set up from the same loaded objects.
        for (int iEffects : {0, 1})
        {
            SCOPED_TRACE(iEffects);
            RaceMode kMode;
            // Has to exist before SetupScene, whose messages are checked below.
            LogCapture kLog;
            ASSERT_TRUE(kMode.SetupScene(kLoading, kFiles, iEffects, 300.0f, rkTrack.m_iId, RaceData::Training,
                                         rkTrack.m_kCheckpoints, rkTrack.m_iStartPosition, nullptr));
            const RaceScene& kScene = *kMode.GetScene();
            EXPECT_EQ(kMode.GetSceneRoot(), kScene.GetSceneRoot());
            EXPECT_EQ(kMode.GetTrackWorld(), kScene.GetTrackWorld());
            const auto* pkFog =
                static_cast<Wm3::FogState*>(kScene.GetSceneRoot()->GetGlobalState(Wm3::GlobalState::FOG));
            ASSERT_NE(pkFog, nullptr);
            EXPECT_TRUE(pkFog->Enabled);
            // Fog start and end follow the 300 handed to SetupScene: they lie 40 and 2 short of
            // it, so the fog is complete just before that distance.
            EXPECT_EQ(pkFog->Start, 260.0f);
            EXPECT_EQ(pkFog->End, 298.0f);
            EXPECT_FALSE(kLog.Contains("track curve length"));
            EXPECT_EQ(kScene.GetSceneRoot()->GetName(), "SceneRoot");
            // The environment's collision world is built only when effects are on.
            EXPECT_EQ(kScene.GetEnvironmentWorld() != nullptr, iEffects > 0);
            EXPECT_GT(kScene.GetReplayCameras().size(), 0u);
            ASSERT_NE(kScene.GetSkybox(), nullptr);
            // Without depth testing the box can be drawn behind everything else, whatever its real
            // size.
            EXPECT_FALSE(static_cast<Wm3::ZBufferState*>(
                             kScene.GetSkybox()->GetGlobalState(Wm3::GlobalState::ZBUFFER))->Enabled);
            EXPECT_NEAR(kScene.GetLight()->Direction.Length(), 1.0f, 1e-6f);

            // The default camera flies 40 a second along the line, 2.5 above
            // it, looking level and square to the track.
            Wm3::PerspectiveCamera* pkCamera = kScene.GetDefaultCamera();
            ASSERT_NE(pkCamera, nullptr);
            EXPECT_EQ(pkCamera->GetParent(), kScene.GetSceneRoot());
            // The two updates are half a second apart, and at 40 a second the camera should then
            // be 0.5 * 40 = 20 along the line, which is the length used for the expected position.
            kScene.GetSceneRoot()->UpdateGS(1.0);
            kScene.GetSceneRoot()->UpdateGS(1.5);
            const TrackCurve& rkCurve = *kScene.GetTrackCurve();
            const Wm3::Vector3f kExpected = rkCurve.GetPosition(20.0f) + Wm3::Vector3f(0.0f, 2.5f, 0.0f);
            EXPECT_NEAR((pkCamera->GetWorldLocation() - kExpected).Length(), 0.0f, 1e-4f);
            Wm3::Vector3f kAlong(0.0f, 0.0f, 1.0f);
            // The direction is asked for by curve time, not by length, so the 20 units are
            // converted first.
            rkCurve.GetDirection(rkCurve.GetTime(20.0f), kAlong);
            const Wm3::Vector3f kView = pkCamera->GetWorldDirection();
            EXPECT_NEAR(kView.Y(), 0.0f, 1e-6f);
            // A zero product only says that the view is square to the track, to either side; the
            // sign of the cross product below settles which. Travelling along +z, right is -x, and
            // (0, 0, 1) x (-1, 0, 0) has y = -1.
            EXPECT_NEAR(kView.X() * kAlong.X() + kView.Z() * kAlong.Z(), 0.0f, 1e-4f);
            // To the right of travel (right = along x up, so along x view
            // points down).
            EXPECT_LT(kAlong.Cross(kView).Y(), -0.99f);
            // Position and view would also fit a camera hanging upside down.
            EXPECT_GT(pkCamera->GetWorldUp().Y(), 0.5f);

            // A race on it: the bike stands on the ground at the start, in
            // the race's scene, and rides on.
            kMode.SetBikeMaster(&kMaster);
            RaceBike* pkBike = kMode.CreatePlayerBike(new PlayerData, RaceData::Training, 1, false);
            EXPECT_FALSE(kLog.Contains("could not place object onto ground"));
            EXPECT_EQ(pkBike->GetDisplay()->GetBikeNode()->GetParent(), kMode.GetSceneRoot());
            kMode.StartClock();
            // One second of race time without any control pressed: the bike must neither fall nor
            // leave the running state.
            for (int i = 0; i < 60; ++i)
                kMode.Update(1.0 / 60.0);
            EXPECT_EQ(pkBike->GetFallCount(), 0);
            EXPECT_EQ(pkBike->GetOwnRecord()->m_iState, RaceData::Running);
            if (iEffects == 0)
                continue;

            // The race keeps its scenery round the camera, and lays the
            // churned ground over the track as the followed bike speeds up.
            const RaceScenery& rkScenery = kScene.GetScenery();
            ASSERT_NE(rkScenery.GetVegGridA(), nullptr);
            EXPECT_GT(rkScenery.GetVegGridA()->GetCellQuantity(), 0);
            ASSERT_NE(rkScenery.GetFirstOverlay(0), nullptr);
            kMode.SetCamera(RaceMode::CAMERA_FOLLOW, pkBike);
            kMode.Draw();
            // The overlay's strength is the speed divided by 15, so less than 0.2 means that the
            // bike moves at less than 3 units a second.
            EXPECT_LT(rkScenery.GetFirstOverlay(0)->BlendColor.A(), 0.2f);
            // The control is held for 240 steps of 1/60 s, four seconds, in which the bike has to
            // pass 3 units a second for the check below.
            pkBike->GetBike().SetControl(0, true);
            for (int i = 0; i < 240; ++i)
                kMode.Update(1.0 / 60.0);
            kMode.Draw();
            // The strength grows with speed up to a limit: 6 units a second give 0.4, and from 15
            // upwards it stays at 1. The scene is drawn again first, so that the blend reflects
            // the speed reached.
            const float fExpected = std::min(pkBike->GetDisplayVelocity().Length() / 15.0f, 1.0f);
            EXPECT_GT(fExpected, 0.2f);
            EXPECT_NEAR(rkScenery.GetFirstOverlay(0)->BlendColor.A(), fExpected, 1e-6f);
        }
    }
}

TEST_F(DemoRaceScene, ATrackWithoutItsCentreLineOrSoupIsRefusedByName)
{
    const std::vector<DemoTrack> kTracks = LoadDemoTracks();
    ASSERT_FALSE(kTracks.empty());
    const DemoTrack& rkTrack = kTracks.front();
    BikeMaster kMaster;
    RaceScene::Files kFiles = FilesOf(rkTrack);
    Wm3::Mode kLoadingMode;
    TrackLoading kLoading(&kLoadingMode, kMaster, kFiles);
    kLoading.Run();

    // The centre line renamed away.
    for (int i = 0; Wm3::Object* pkObject = kLoading.GetObject(kFiles.m_kScene, i); ++i)
    {
        if (pkObject->GetName() == "trackCurveShape")
            pkObject->SetName("renamedCurve");
    }
    {
        // The race refuses to start: no bike can be made and frames run on.
        RaceMode kMode;
        LogCapture kLog;
        // After a refusal the race must be left without scene or track curve, and the calls that
        // follow have to cope with that: no bike is made, the clock returns 0 and an update still
        // comes back.
        EXPECT_FALSE(kMode.SetupScene(kLoading, kFiles, 1, 300.0f, rkTrack.m_iId, RaceData::Training,
                                      rkTrack.m_kCheckpoints, rkTrack.m_iStartPosition, nullptr));
        EXPECT_TRUE(kLog.Contains("trackcurve missing (trackCurveShape)"));
        EXPECT_EQ(kMode.GetScene(), nullptr);
        EXPECT_EQ(kMode.GetTrackCurve(), nullptr);
        EXPECT_EQ(kMode.CreatePlayerBike(new PlayerData, RaceData::Training, 1, false), nullptr);
        EXPECT_TRUE(kLog.Contains("no track to race on"));
        EXPECT_EQ(kMode.StartClock(), 0);
        kMode.Update(0.5);
    }
    // A soup file that was not loaded.
    kFiles.m_kSoup = "scene/nowhere/scene_soup";
    // Here the scene is set up directly, without a race around it. The curve is still renamed in
    // the loaded objects, so the false result alone would not tell which part was missed; the
    // message has to name the soup file.
    RaceScene kScene;
    // A new capture, so that the soup's message can only come from this setup.
    LogCapture kLog;
    EXPECT_FALSE(kScene.Setup(kLoading, kFiles, 1, 300.0f, rkTrack.m_iStartPosition, rkTrack.m_kCheckpoints));
    EXPECT_TRUE(kLog.Contains("scene/nowhere/scene_soup"));
}
