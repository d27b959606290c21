/*
 * Plays a scripted ride with a crash on the demo's own bike models and checks what the display
 * makes of it. One test follows the nodes and animations as the rider is thrown off and seated
 * again, the other the fading of a ghost beside a standing player. The fixture loads the models
 * into a bike master; each test then gives its race a track and that master before it creates a
 * bike. Race time moves only through Update, so the tests step it until the state they want is
 * reached.
 */
#include <gtest/gtest.h>

#include <memory>

#include "bx/RegisterGameFactories.h"
#include "bx/app/BikeMaster.h"
#include "bx/physics/RiderP.h"
#include "bx/race/BikePC.h"
#include "bx/race/RaceBike.h"
#include "bx/race/RaceBikeDisplay.h"
#include "bx/race/RaceStepArithmetic.h"
#include "platform/arbor/app/ArkSystem.h"
#include "platform/arbor/mode/Mode.h"
#include "platform/arbor/mode/StateLoading.h"
#include "tests/bx/race/CrashRide.h"
#include "tests/tools/BikeLoading.h"
#include "tests/tools/DemoInstallation.h"

namespace {

// The demo's bike master, built as a loading state builds it.
class DemoRaceDisplay : public testing::Test
{
protected:
    // The system is made on the installed directory before the body runs, so it already exists
    // when the factories are entered and the bike's files are loaded.
    DemoRaceDisplay() : m_pkSystem(std::make_unique<Wm3::ArkSystem>(GetInstalledDirectory().c_str(), nullptr))
    {
        RegisterGameFactories();
        Wm3::Mode kMode;
        BikeLoading kLoading(&kMode, m_kMaster);
        kLoading.Run();
        EXPECT_TRUE(m_kMaster.Setup(kLoading, nullptr, nullptr));
    }
    // The fall animations are held by the RiderP class, not by a single rider. They are cleared
    // here because this body still runs before the master is destroyed.
    ~DemoRaceDisplay() override { RiderP::SetFallAnimations(nullptr, nullptr); }

    // Declared ahead of the master, so it is built first and destroyed last.
    std::unique_ptr<Wm3::ArkSystem> m_pkSystem;
    BikeMaster m_kMaster;
};

}  // namespace

TEST_F(DemoRaceDisplay, AShownBikeThrowsItsRiderOffAndTakesItBack)
{
    CrashRide kRide;
    RaceMode kMode;
    kRide.SetTrack(kMode);
    kMode.SetBikeMaster(&m_kMaster);
    RaceBike* pkBike = kMode.CreateBike(kRide.Script());
    RaceBikeDisplay* pkDisplay = pkBike->GetDisplay();
    ASSERT_NE(pkDisplay, nullptr);
    Wm3::Node* pkBikeNode = pkDisplay->GetBikeNode();
    EXPECT_EQ(pkBikeNode->GetName(), "biker_male_root");
    EXPECT_EQ(pkBikeNode->GetParent(), kMode.GetSceneRoot());
    RiderP& rkRider = *pkBike->GetBike().GetRider();
    EXPECT_EQ(rkRider.GetNode()->GetParent(), kMode.GetSceneRoot());
    Wm3::Spatial* pkRiding = pkBike->GetBike().GetRidingRiderNode();
    ASSERT_NE(pkRiding, nullptr);
    // The seat has to be remembered now: during the crash the riding node has no parent, and
    // afterwards it must return to exactly this one.
    Wm3::Spatial* pkSeat = pkRiding->GetParent();
    ASSERT_NE(rkRider.GetSkeleton(), nullptr);
    Wm3::Mixer* pkMixer = rkRider.GetSkeletonMixer();
    ASSERT_NE(pkMixer, nullptr);
    const int iFalling = rkRider.GetFallAnimationIndex(0);
    const int iLanded = rkRider.GetFallAnimationIndex(1);
    EXPECT_EQ(pkMixer->GetAnimation(iFalling), m_kMaster.GetCrashAnimation(0));

    kMode.StartClock();
    bool bSawFall = false;
    bool bSawLanding = false;
    bool bUpAgain = false;
    // The time limit ends the loop if the ride never finishes; the check for Finished below then
    // fails instead of the test hanging.
    while (pkBike->GetOwnRecord()->m_iState == RaceData::Running && kMode.GetRaceTime() < CrashRide::TIME_LIMIT)
    {
        kMode.Update(1.0 / 60.0);
        if (pkBike->GetBike().IsCrashed())
        {
            // Off the bike: the crash model hangs under the thrown rider.
            EXPECT_EQ(pkRiding->GetParent(), nullptr);
            EXPECT_EQ(pkDisplay->GetRiderNode()->GetParent(), rkRider.GetNode());
            // The flags stay set once seen, because each animation plays during only part of the
            // crash.
            bSawFall = bSawFall || pkMixer->IsPlaying(iFalling);
            bSawLanding = bSawLanding || pkMixer->IsPlaying(iLanded);
        }
        else if (bSawFall && !bUpAgain)
        {
            bUpAgain = true;
            EXPECT_EQ(pkRiding->GetParent(), pkSeat);
            EXPECT_EQ(pkDisplay->GetRiderNode()->GetParent(), nullptr);
        }
    }
    EXPECT_TRUE(bSawFall);
    EXPECT_TRUE(bSawLanding);
    EXPECT_TRUE(bUpAgain);
    EXPECT_EQ(pkBike->GetOwnRecord()->m_iState, RaceData::Finished);

    kMode.RemoveBikes();
    // Bike and rider both hung under the scene root, so a node left behind by the removal would
    // show in this count.
    EXPECT_EQ(kMode.GetSceneRoot()->GetUsed(), 0);
}

TEST_F(DemoRaceDisplay, AGhostIsHalfFadedNearTheCameraBikeAndFadesOutPastItsRecording)
{
    CrashRide kRide;
    RaceMode kMode;
    kRide.SetTrack(kMode);
    kMode.SetBikeMaster(&m_kMaster);
    // The player stands at the start; the ghost rides off.
    RaceBike* pkPlayer = kMode.CreatePlayerBike(new PlayerData(u"Ada", 1, true), RaceData::Training, 3, false);
    // The script's recorded time is the ride's finish, so that the ghost
    // fades out after its finish.
    Wm3::Pointer<RaceData> spkScript = kRide.Script();
    {
        // The trial ride takes place in a race of its own, so kMode's clock and scene stay
        // untouched. Its finish time goes into the script before the ghost is made from the same
        // record.
        RaceMode kTimed;
        kRide.SetTrack(kTimed);
        RaceBike* pkTimed = kTimed.CreateBike(spkScript);
        kTimed.StartClock();
        while (pkTimed->GetOwnRecord()->m_iState == RaceData::Running && kTimed.GetRaceTime() < CrashRide::TIME_LIMIT)
            kTimed.Update(0.5);
        ASSERT_EQ(pkTimed->GetOwnRecord()->m_iState, RaceData::Finished);
        spkScript->m_iTime = pkTimed->GetOwnRecord()->m_iTime;
    }
    RaceBike* pkGhost = kMode.CreateBike(spkScript);
    EXPECT_EQ(pkPlayer->GetDisplay()->GetBikeNode()->GetName(), "biker_female_root");
    kMode.SetCameraBike(pkPlayer);
    kMode.StartClock();

    // Side by side at the start: transparent.
    kMode.Update(RACE_STEP_LENGTH);
    // A fade of 1 is fully visible and 0 invisible, so the player is solid while the ghost beside
    // it cannot be seen.
    EXPECT_EQ(pkPlayer->GetFade(), 1.0f);
    EXPECT_EQ(pkGhost->GetFade(), 0.0f);
    EXPECT_EQ(pkGhost->GetDisplay()->GetMaterial()->Diffuse.A(), 0.0f);

    // Three apart: half of the ghost's 0.7.
    while ((pkGhost->GetLastPosition() - pkPlayer->GetLastPosition()).Length() < 3.0f)
        kMode.Update(RACE_STEP_LENGTH);
    const float fDistance = (pkGhost->GetLastPosition() - pkPlayer->GetLastPosition()).Length();
    // The ghost is invisible up to a distance of 1 and gains 0.7 over the next four units: at 3 it
    // has (3 - 1) * 0.7 * 0.25 = 0.35, at 5 the full 0.7. The looser check below allows for an
    // overshoot of about 0.11 units, since 0.11 * 0.175 is just under 0.02.
    EXPECT_NEAR(pkGhost->GetFade(), (fDistance - 1.0f) * 0.7f * 0.25f, 1e-6f);
    EXPECT_NEAR(pkGhost->GetFade(), 0.35f, 0.02f);
    EXPECT_EQ(pkGhost->GetDisplay()->GetMaterial()->Diffuse.A(), pkGhost->GetFade());

    // Far away: 0.7; past its finish it fades out over a second.
    while (pkGhost->GetOwnRecord()->m_iState == RaceData::Running)
        kMode.Update(RACE_STEP_LENGTH);
    EXPECT_NEAR(pkGhost->GetFade(), 0.7f, 0.02f);
    // Ride time is in milliseconds: 500 past the recorded finish is half of the one-second fade,
    // which leaves 0.7 * 0.5 = 0.35.
    while (pkGhost->GetRideTime() < spkScript->m_iTime + 500)
        kMode.Update(RACE_STEP_LENGTH);
    EXPECT_NEAR(pkGhost->GetFade(), 0.35f, 0.02f);
    // 1100 lies beyond the full second, so the fade must be exactly 0 by then and needs no
    // tolerance.
    while (pkGhost->GetRideTime() < spkScript->m_iTime + 1100 && kMode.GetRaceTime() < CrashRide::TIME_LIMIT)
        kMode.Update(RACE_STEP_LENGTH);
    EXPECT_EQ(pkGhost->GetFade(), 0.0f);
}
