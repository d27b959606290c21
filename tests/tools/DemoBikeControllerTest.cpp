/*
 * Rides scripted bikes through RaceMode with the demo's models and sounds, and checks what the
 * BikeController shows and plays against the physics. Start loads the master, lays out a track,
 * scripts the keys and creates the bike, so it comes before Physics, BikeNode or Step. Tests of
 * the picture advance m_kMode alone. Tests that listen pass StartLoopback's renderer to Start and
 * advance with Frame, which appends each frame's output to m_kRender, where Rms and Frequency
 * measure it. The crash test takes the master and the sound from the fixture but rides in a mode
 * of its own.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bx/RegisterGameFactories.h"
#include "bx/app/BikeMaster.h"
#include "bx/physics/BikeWheelP.h"
#include "bx/physics/RiderP.h"
#include "bx/physics/rig/RigTrack.h"
#include "bx/race/BikeController.h"
#include "bx/race/BikePC.h"
#include "bx/race/RaceBike.h"
#include "bx/race/RaceBikeDisplay.h"
#include "bx/race/RaceMode.h"
#include "bx/race/RaceStepArithmetic.h"
#include "platform/arbor/app/ArkSystem.h"
#include "platform/arbor/mode/Mode.h"
#include "platform/arbor/config/SystemConfigBase.h"
#include "platform/arbor/sound/SoundSystem.h"
#include "platform/arbor/stream/ArrayOutputStream.h"
#include "platform/arbor/stream/KeyEventStream.h"
#include "platform/bass/BassLoopback.h"
#include "sound/AudioHub/Listener.h"
#include "sound/AudioHub/SoundRenderer.h"
#include "platform/wm3/object/DynamicCast.h"
#include "tests/tools/BikeLoading.h"
#include "tests/bx/race/CrashRide.h"
#include "tests/support/SoundSignals.h"
#include "tests/tools/DemoInstallation.h"

namespace {

// The length of a shown frame. The key events below count physics steps instead, so the two
// numbers must not be mixed.
constexpr double kFrame = 1.0 / 60.0;
// A street ledge two units high ends at z = 60; the track runs on to 300.
// The rides below end before the bike, steered left once, leaves the
// track's side (after about 8.8 s).
constexpr float kLedge = 60.0f;
constexpr float kLedgeHeight = 2.0f;
// Steering left from this step for a second.
constexpr int kSteerStep = 400;
// At 67 steps a second, step 400 comes near 6 s, step 500 near 7.5 s and step 1500 near 22 s. A
// ride of 8 s therefore includes the steering but not the coasting.
constexpr int kSteerSteps = 67;
// The rider stops pedalling here.
constexpr int kCoastStep = 1500;
// On off-road the rider brakes from here.
constexpr int kBrakeStep = 500;

RigTrack::Shape LedgeShape()
{
    RigTrack::Shape kShape = RigTrack::Flat(0);
    kShape.m_fLength = 300.0f;
    // The height depends on z alone and drops from 2 to 0 at z = 60 without a ramp, which is what
    // puts the bike in the air.
    kShape.m_oHeight = [](float, float fZ) { return fZ < kLedge ? kLedgeHeight : 0.0f; };
    return kShape;
}

// Rotation about x by the angle: the angle.
float AngleAboutX(const Wm3::Matrix3f& rkR)
{
    // For a rotation by a about x, element (2, 1) is sin a and (1, 1) is cos a, so atan2 gives a
    // between -pi and pi.
    return std::atan2(rkR(2, 1), rkR(1, 1));
}

// Brings an angle into the range from -pi up to pi, so a difference is taken the short way round:
// 3.5 becomes 3.5 - 6.283 = -2.783.
float Wrap(float fAngle)
{
    const float fTwoPi = 6.2831853f;
    return fAngle - fTwoPi * std::floor((fAngle + 0.5f * fTwoPi) / fTwoPi);
}

// The demo's bike master and a shown bike riding a scripted ride over a
// street ledge, frame by frame.
class DemoBikeController : public testing::Test
{
protected:
    DemoBikeController()
        : m_pkSystem(std::make_unique<Wm3::ArkSystem>(GetInstalledDirectory().c_str(), nullptr)),
          m_kTrack(LedgeShape()), m_kOffroad(RigTrack::Flat(1))
    {
        // Done in the constructor, so the factories are registered before Start loads anything.
        RegisterGameFactories();
    }
    ~DemoBikeController() override
    {
        // The bikes go first. The fall animations belong to the RiderP class and not to an object,
        // so they would outlast the fixture if they were not cleared for the next test.
        m_kMode.RemoveBikes();
        RiderP::SetFallAnimations(nullptr, nullptr);
    }

    // The master bound to the sound renderer (may be null), the track and
    // the scripted bike, the clock started. With bBrake the bike rides on
    // level off-road and brakes hard from step 500.
    void Start(Sound::SoundRenderer* pkSoundRenderer = nullptr, bool bBrake = false)
    {
        // This mode serves the loading only. The files are loaded by Run before Setup is handed
        // the loading state, and kLoading must still exist at that call.
        Wm3::Mode kMode;
        BikeLoading kLoading(&kMode, m_kMaster);
        kLoading.Run();
        ASSERT_TRUE(m_kMaster.Setup(kLoading, nullptr, pkSoundRenderer));
        Wm3::TArray<int> kCheckpoints;
        kCheckpoints.Append(150);
        kCheckpoints.Append(290);
        // Both tracks exist from the constructor on; bBrake picks the one whose world and curve
        // the mode gets, and below it picks the matching keys.
        RigTrack& rkTrack = bBrake ? m_kOffroad : m_kTrack;
        m_kMode.SetTrackLayout(2, RaceData::Training, &rkTrack.GetWorld(), &rkTrack.GetCurve(), kCheckpoints, 5,
                               nullptr);
        m_kMode.SetBikeMaster(&m_kMaster);
        Wm3::Pointer<RaceData> spkScript = new RaceData(new PlayerData, 2, RaceData::Training, 7, false);
        spkScript->m_spkKeyEvents->Push(0, BikeP::CONTROL_ACCELERATE, true);
        if (bBrake)
        {
            // Pedalling ends and braking begins in the same step, so the bike does not coast in
            // between.
            spkScript->m_spkKeyEvents->Push(kBrakeStep, BikeP::CONTROL_ACCELERATE, false);
            spkScript->m_spkKeyEvents->Push(kBrakeStep, BikeP::CONTROL_BRAKE, true);
        }
        else
        {
            // Events are pushed in ascending step order, true for a key going down and false for
            // its release: left goes down at 400 and up at 467.
            spkScript->m_spkKeyEvents->Push(kSteerStep, BikeP::CONTROL_LEFT, true);
            spkScript->m_spkKeyEvents->Push(kSteerStep + kSteerSteps, BikeP::CONTROL_LEFT, false);
            spkScript->m_spkKeyEvents->Push(kCoastStep, BikeP::CONTROL_ACCELERATE, false);
        }
        // The script is complete before CreateBike takes it as the bike's source record; a later
        // test reads it back with GetSourceRecord to ride it a second time.
        spkScript->m_iState = RaceData::Finished;
        spkScript->m_iTime = 600000;
        m_pkBike = m_kMode.CreateBike(spkScript);
        m_pkController = m_pkBike->GetDisplay()->GetController();
        // The clock starts last, once the bike and its controller exist.
        m_kMode.StartClock();
    }

    // The spatial plug-in on the loopback device, its listener.
    Sound::SoundRenderer* StartLoopback()
    {
        // The options must be in m_kConfig before the sound system is built from it. The check of
        // the renderer's name makes the test fail if another renderer was chosen.
        m_kConfig.SetSelectedOptionString("sound", "SpatialMixer");
        m_kConfig.SetSelectedOptionString("sounddevice", "2");
        m_pkSound = std::make_unique<Wm3::SoundSystem>(GetInstalledFiles(), m_kConfig);
        EXPECT_EQ(std::string(m_pkSound->GetRendererName()), "SpatialMixer");
        m_spkListener = new Sound::Listener;
        m_pkSound->GetRenderer()->SetListener(m_spkListener);
        // The render takes the device's own rate; window lengths and measured frequencies are
        // worked out from it.
        m_kRender.Rate = BassLoopbackGetRate();
        return m_pkSound->GetRenderer();
    }

    // One frame of the race, then of the sound system with the listener at
    // the bike's street sound, its output appended to the render; answers
    // the render's frame where this frame starts.
    int Frame()
    {
        m_kMode.Update(kFrame);
        const Sound::Channel3d* pkAt = m_pkController->GetChannel(BikeController::SOUND_STREET);
        // The position is read after the mode's update, or the listener would trail the bike by a
        // frame. Placed on the street sound itself, it keeps distance out of the measured levels.
        m_spkListener->Update(pkAt->GetPosition(), Wm3::Matrix3f::IDENTITY, Wm3::Vector3f(0.0f, 0.0f, 0.0f));
        m_dNow += kFrame;
        m_pkSound->RunFrame(m_dNow);
        // A frame's share of samples need not be whole, so the fraction is carried over. At a rate
        // of 22050 a frame is worth 367.5: 367 are rendered, then 368. Without the carry the sound
        // would fall behind the race.
        m_dDebt += kFrame * m_kRender.Rate;
        const int iOut = static_cast<int>(m_dDebt);
        m_dDebt -= iOut;
        const int iFirst = m_kRender.GetFrameQuantity();
        // iFirst is read before the block grows, so it marks where this frame's output begins.
        // Each output frame takes two floats, hence the factors of 2.
        m_kRender.Frames.resize(m_kRender.Frames.size() + 2 * static_cast<size_t>(iOut));
        EXPECT_TRUE(BassLoopbackRender(m_kRender.Frames.data() + 2 * static_cast<size_t>(iFirst), iOut));
        return iFirst;
    }

    BikeP& Physics() { return m_pkBike->GetBike(); }
    Wm3::Node* BikeNode() { return m_pkBike->GetDisplay()->GetBikeNode(); }
    int Step() { return static_cast<int>(m_pkBike->GetSystem().GetStepCount()); }

    // Declared first, so it is built before the other members and destroyed after them.
    std::unique_ptr<Wm3::ArkSystem> m_pkSystem;
    Wm3::SystemConfigBase m_kConfig;
    std::unique_ptr<Wm3::SoundSystem> m_pkSound;
    Wm3::Pointer<Sound::Listener> m_spkListener;
    SoundSignals::Render m_kRender;
    // The sound system's clock in seconds. It is kept apart from the race time and moves by kFrame
    // with each sound frame.
    double m_dNow = 1.0;
    // The part of an output frame still owed to the render, from 0 to below 1 between calls of
    // Frame.
    double m_dDebt = 0.0;
    BikeMaster m_kMaster;
    RigTrack m_kTrack;
    RigTrack m_kOffroad;
    // Declared after the master and the tracks it is given pointers to, so it is destroyed before
    // them.
    RaceMode m_kMode;
    RaceBike* m_pkBike = nullptr;
    BikeController* m_pkController = nullptr;
};

}  // namespace

// Holds the sum of the wheel's turns against the path the shown node travels, two measures read
// separately from the scene, and compares the deepest rear suspension after the ledge with that of
// plain rolling.
TEST_F(DemoBikeController, TheWheelsTurnByTheDistanceRiddenAndTheSuspensionFollowsTheLanding)
{
    Start();
    Wm3::Spatial* pkRearWheel = Wm3::DynamicCast<Wm3::Spatial>(BikeNode()->GetObjectByName("bike_wheel_back"));
    Wm3::Spatial* pkFrontWheel = Wm3::DynamicCast<Wm3::Spatial>(BikeNode()->GetObjectByName("bike_wheel"));
    Wm3::Bone* pkBikeBone = Wm3::DynamicCast<Wm3::Bone>(BikeNode()->GetObjectByName("bike"));
    ASSERT_NE(pkRearWheel, nullptr);
    ASSERT_NE(pkFrontWheel, nullptr);
    ASSERT_NE(pkBikeBone, nullptr);
    Wm3::Mixer* pkMixer = pkBikeBone->GetMixer();
    ASSERT_NE(pkMixer, nullptr);
    // The durations turn the local times read below into shares from 0 to 1, so the checks do not
    // depend on how long the suspension animations are.
    const float fD4 = pkMixer->GetAnimation(BikeController::BIKE_FRONT_SUSPENSION)->GetDuration();
    const float fD5 = pkMixer->GetAnimation(BikeController::BIKE_REAR_SUSPENSION)->GetDuration();

    // Before the first step nothing is placed.
    const Wm3::Vector3f kBefore = BikeNode()->World.GetTranslate();
    m_pkBike->Update(0.5);
    EXPECT_EQ(BikeNode()->World.GetTranslate(), kBefore);

    double dTurned = 0.0;
    double dRidden = 0.0;
    float fLastAngle = 0.0f;
    Wm3::Vector3f kLast;
    bool bStarted = false;
    float fRollingSuspension = 0.0f;
    float fLandingSuspension = 0.0f;
    while (m_kMode.GetRaceTime() < 8.0)
    {
        m_kMode.Update(kFrame);
        const Wm3::Vector3f kPosition = BikeNode()->World.GetTranslate();
        const float fAngle = -AngleAboutX(pkRearWheel->Local.GetRotate());
        const float fFront = -AngleAboutX(pkFrontWheel->Local.GetRotate());
        // The difference is wrapped before it is judged: angles of 3.1 and -3.1 are 0.083 apart,
        // not 6.2.
        EXPECT_NEAR(Wrap(fAngle - fFront), 0.0f, 0.2f) << "both wheels roll alike";
        const double dTime = m_kMode.GetRaceTime();
        const float fRear = pkMixer->GetLocalTime(BikeController::BIKE_REAR_SUSPENSION, dTime) / fD5;
        const float fFrontSus = pkMixer->GetLocalTime(BikeController::BIKE_FRONT_SUSPENSION, dTime) / fD4;
        EXPECT_GE(fRear, 0.0f);
        EXPECT_LE(fRear, 1.0f);
        EXPECT_GE(fFrontSus, 0.0f);
        EXPECT_LE(fFrontSus, 1.0f);
        // On the level street before the ledge: turned angle against distance.
        if (bStarted && kPosition.Z() > 5.0f && kPosition.Z() < kLedge - 5.0f)
        {
            // A frame's turn is taken the short way round, so it must stay below half a turn. At a
            // speed of 10 a frame turns the wheel by 10 / 60 / 0.66, about 0.25, which leaves
            // ample room.
            dTurned += std::fabs(Wrap(fAngle - fLastAngle));
            dRidden += (kPosition - kLast).Length();
        }
        // The first 15 units behind the ledge count as the landing and the ground beyond as
        // rolling. Each keeps its largest value, since the compression peaks for a few frames
        // only.
        if (kPosition.Z() > kLedge + 15.0f)
            fRollingSuspension = std::max(fRollingSuspension, fRear);
        if (kPosition.Z() > kLedge && kPosition.Z() < kLedge + 15.0f)
            fLandingSuspension = std::max(fLandingSuspension, fRear);
        fLastAngle = fAngle;
        kLast = kPosition;
        // The first pass has no earlier angle or position to measure from, so the sums start with
        // the second.
        bStarted = true;
    }
    // The physics turns the wheels by the speed along the bike over 0.66.
    ASSERT_GT(dRidden, 30.0);
    // A wheel turned by 60 over 39.6 units gives 60 * 0.66 / 39.6 = 1; five per cent either way is
    // allowed.
    EXPECT_NEAR(dTurned * 0.66 / dRidden, 1.0, 0.05);
    // The landing compresses the rear suspension further than rolling on.
    EXPECT_GT(fLandingSuspension, fRollingSuspension + 0.05f);
}

// Watches the animation weights in one long ride and keeps their extremes for the stretches of
// straight riding, steering and pedalling. The 30 s reach well past step 1500, so the crank has
// time to come to rest.
TEST_F(DemoBikeController, TheRiderAndTheForkFollowSteeringAndTheCrankFollowsPedalling)
{
    Start();
    Wm3::Mixer* pkBikeMixer = Wm3::DynamicCast<Wm3::Bone>(BikeNode()->GetObjectByName("bike"))->GetMixer();
    Wm3::Mixer* pkRiderMixer = Wm3::DynamicCast<Wm3::Bone>(BikeNode()->GetObjectByName("bkn_c"))->GetMixer();
    float fMostLeft = 0.0f;
    float fStraightLeft = 1.0f;
    float fLargestPhase = 0.0f;
    while (m_kMode.GetRaceTime() < 30.0)
    {
        m_kMode.Update(kFrame);
        BikePState kState;
        Physics().GetState(kState);
        const float fLeft = pkBikeMixer->GetWeight(BikeController::BIKE_STEER_LEFT);
        const float fCentre = pkBikeMixer->GetWeight(BikeController::BIKE_STEER_CENTRE);
        const float fRight = pkBikeMixer->GetWeight(BikeController::BIKE_STEER_RIGHT);
        // The three steering weights are shares of one pose and add up to 1. Left and right are
        // not mixed with each other, only one of them with the centre.
        EXPECT_NEAR(fLeft + fCentre + fRight, 1.0f, 1e-5f);
        EXPECT_TRUE(fLeft == 0.0f || fRight == 0.0f);
        // The rider's three groups share each side's weight.
        const float afSide[3] = {fLeft, fCentre, fRight};
        for (int i = 0; i < 3; ++i)
        {
            // Within each rider group the animations follow the order left, centre, right, which
            // afSide must match. With weights 0.2, 0.8 and 0 the three left animations together
            // have to weigh 0.2.
            const float fSum = pkRiderMixer->GetWeight(BikeController::RIDER_UP + i) +
                               pkRiderMixer->GetWeight(BikeController::RIDER_DOWN + i) +
                               pkRiderMixer->GetWeight(BikeController::RIDER_BACK + i);
            EXPECT_NEAR(fSum, afSide[i], 1e-5f);
        }
        const int iStep = Step();
        // The first 20 steps after the key goes down are left out. Adding both sides tests that
        // the fork turns, not which way.
        if (iStep > kSteerStep + 20 && iStep < kSteerStep + kSteerSteps)
            fMostLeft = std::max(fMostLeft, fLeft + fRight);
        // Only steps 251 to 399 count as straight riding, after setting off and before the key.
        // The variable starts at 1 because it keeps the smallest centre weight.
        if (iStep > 250 && iStep < kSteerStep)
            fStraightLeft = std::min(fStraightLeft, fCentre);
        if (iStep > 100 && iStep < kCoastStep)
            fLargestPhase = std::max(fLargestPhase, m_pkController->GetPedalPhase());
    }
    EXPECT_GT(fMostLeft, 0.05f) << "steering turns the fork and leans the rider";
    EXPECT_GT(fStraightLeft, 0.95f) << "straight on, the centre poses";
    EXPECT_GT(fLargestPhase, 0.0f) << "pedalling turns the crank";
    // Coasting, the crank turns back to its rest and stays there.
    EXPECT_EQ(m_pkController->GetPedalPhase(), 0.0f);
    // The comparison with 0 is exact: the crank has to reach its rest, not merely come near it.
    EXPECT_EQ(pkBikeMixer->GetLocalTime(BikeController::BIKE_CRANK, m_kMode.GetRaceTime()), 0.0f);
}

// Records the whole ride's sound together with the speed at each rolling frame, then picks windows
// from the recording and compares their pitch and level.
TEST_F(DemoBikeController, TheStreetSoundRisesWithSpeedAndTheLedgeLandingPlaysTheJumpSound)
{
    // StartLoopback runs first, as Start's argument, so the master is bound to a renderer that
    // already exists.
    Start(StartLoopback());
    Sound::Channel3d* pkStreet = m_pkController->GetChannel(BikeController::SOUND_STREET);
    Sound::Channel3d* pkJump = m_pkController->GetChannel(BikeController::SOUND_JUMP);
    ASSERT_NE(pkStreet, nullptr);
    ASSERT_NE(pkJump, nullptr);

    const int iRate = m_kRender.Rate;
    const SoundSignals::Render& kRender = m_kRender;
    // A frame of rolling on the street: the speed then, and where its sound begins in the render.
    struct Window
    {
        float m_fSpeed;
        int m_iFirst;
    };
    std::vector<Window> kRolling;
    bool bAirborne = false;
    int iLandingFrame = -1;
    int iLandings = 0;
    while (m_kMode.GetRaceTime() < 8.0)
    {
        const int iFirst = Frame();
        const BikeController::StepInput& rkIn = m_pkController->GetStepInput();
        // For two seconds after a landing no frame is kept, so that the jump sound does not mix
        // into the windows that measure the street sound.
        if (rkIn.m_bWheelDown && m_pkController->GetGroundSound() == BikeController::SOUND_STREET &&
            (iLandingFrame < 0 || iFirst > iLandingFrame + 2 * iRate))
            kRolling.push_back({rkIn.m_fSpeed, iFirst});
        // Only a wheel off the ground beyond the ledge counts as flight, so losing contact while
        // setting off cannot lead to a counted landing.
        if (!rkIn.m_bWheelDown && BikeNode()->World.GetTranslate().Z() > kLedge)
            bAirborne = true;
        // Clearing the flag counts one landing per flight. iFirst is kept because the levels
        // before and after the touchdown are compared on either side of it.
        if (bAirborne && rkIn.m_bWheelDown)
        {
            bAirborne = false;
            ++iLandings;
            iLandingFrame = iFirst;
            EXPECT_TRUE(pkJump->IsPlaying());
        }
        if (BikeNode()->World.GetTranslate().Z() < kLedge - 1.0f)
        {
            EXPECT_FALSE(pkJump->IsPlaying()) << "setting off is no landing";
        }
    }
    EXPECT_EQ(iLandings, 1);
    ASSERT_GT(kRolling.size(), 200u);

    // Two quarter-second windows of rolling on the street, slow and fast:
    // the street sound (a hum over noise, played at 30000 + 1000 x speed
    // samples a second) is higher, by the ratio of the two rates, and louder
    // the faster the bike goes.
    const int iWindow = iRate / 4;
    // Entry 10 lies shortly after setting off. The fast entry stands 20 from the end because its
    // quarter-second window spans 15 frames and must fit into what was recorded.
    const Window& rkSlow = kRolling[10];
    const Window& rkFast = kRolling[kRolling.size() - 20];
    ASSERT_GT(rkFast.m_fSpeed, rkSlow.m_fSpeed + 3.0f);
    const double dSlowHz = kRender.Frequency(rkSlow.m_iFirst, iWindow);
    const double dFastHz = kRender.Frequency(rkFast.m_iFirst, iWindow);
    ASSERT_GT(dSlowHz, 0.0);
    // At speeds 3 and 10, for example, the rates are 33000 and 40000 and the pitch should rise by
    // 1.21. Comparing ratios spares the test from knowing the hum's own frequency.
    const double dRatio = (30000.0 + 1000.0 * rkFast.m_fSpeed) / (30000.0 + 1000.0 * rkSlow.m_fSpeed);
    EXPECT_NEAR(dFastHz / dSlowHz, dRatio, 0.1 * dRatio) << dSlowHz << " Hz at speed " << rkSlow.m_fSpeed << ", "
                                                         << dFastHz << " Hz at speed " << rkFast.m_fSpeed;
    const double dSlowRms = kRender.Rms(0, rkSlow.m_iFirst, iWindow);
    const double dFastRms = kRender.Rms(0, rkFast.m_iFirst, iWindow);
    EXPECT_GT(dSlowRms, 0.0);
    EXPECT_GT(dFastRms, 1.3 * dSlowRms);

    // The landing after the ledge plays the jump's rush of air over the
    // street sound, which is silent in the air and at full volume after.
    ASSERT_GT(iLandingFrame, 0);
    // This window ends where the landing frame starts, so it is silent only if the flight lasted
    // at least a quarter second.
    const double dBefore = kRender.Rms(0, iLandingFrame - iWindow, iWindow);
    const double dAfter = kRender.Rms(0, iLandingFrame, iWindow);
    EXPECT_LT(dBefore, 0.01 * dFastRms);
    EXPECT_GT(dAfter, 1.1 * dFastRms);

    // Paused (sound level 0) the rolling bike is silent; resumed it rolls on.
    m_pkController->SetSoundLevel(0.0f);
    // Thirty frames make half a second. The window starts an eighth of a second in, past the
    // change of level, and ends at three eighths, still inside what was rendered. The ride itself
    // goes on meanwhile; only the sound level is changed.
    const int iPaused = kRender.GetFrameQuantity();
    for (int i = 0; i < 30; ++i)
        Frame();
    EXPECT_LT(kRender.Rms(0, iPaused + iWindow / 2, iWindow), 0.01 * dFastRms);
    m_pkController->SetSoundLevel(1.0f);
    const int iResumed = kRender.GetFrameQuantity();
    for (int i = 0; i < 30; ++i)
        Frame();
    EXPECT_GT(kRender.Rms(0, iResumed + iWindow / 2, iWindow), 0.5 * dFastRms);
    ::testing::Test::RecordProperty("slow_speed", std::to_string(rkSlow.m_fSpeed));
    ::testing::Test::RecordProperty("slow_hz", std::to_string(dSlowHz));
    ::testing::Test::RecordProperty("slow_rms", std::to_string(dSlowRms));
    ::testing::Test::RecordProperty("fast_speed", std::to_string(rkFast.m_fSpeed));
    ::testing::Test::RecordProperty("fast_hz", std::to_string(dFastHz));
    ::testing::Test::RecordProperty("fast_rms", std::to_string(dFastRms));
    ::testing::Test::RecordProperty("landing_rms_before_after", std::to_string(dBefore) + " " + std::to_string(dAfter));
}

// Sets the physics to two headings and compares the line between the shown wheels with the
// physics' axes, so a scene laid out along a fixed world axis would fail.
TEST_F(DemoBikeController, TheWheelLineLiesAlongTheBikeAtEveryHeading)
{
    Start();
    Wm3::Spatial* pkFront = Wm3::DynamicCast<Wm3::Spatial>(BikeNode()->GetObjectByName("bike_front_wheel"));
    Wm3::Spatial* pkRear = Wm3::DynamicCast<Wm3::Spatial>(BikeNode()->GetObjectByName("bike_back_wheel"));
    ASSERT_NE(pkFront, nullptr);
    ASSERT_NE(pkRear, nullptr);
    // Turned a quarter and half way round on the level street, at rest.
    for (const Wm3::Vector3d& rkForward : {Wm3::Vector3d(1.0, 0.0, 0.0), Wm3::Vector3d(0.0, 0.0, -1.0)})
    {
        const Wm3::Vector3d kUp(0.0, 1.0, 0.0);
        // The columns are side, up and forward. For forward (1, 0, 0) the cross product gives the
        // side (0, 0, -1), and the three form a proper rotation. The position is kept.
        Physics().SetTransform(Wm3::Matrix3d(kUp.Cross(rkForward), kUp, rkForward),
                               Physics().GetPosition());
        // The new heading reaches the shown node through the steps and frames that follow, so a
        // second of race time passes before the comparison.
        const double dUntil = m_kMode.GetRaceTime() + 1.0;
        while (m_kMode.GetRaceTime() < dUntil)
            m_kMode.Update(kFrame);
        // Laid along the physics' heading: the wheel line runs along its
        // forward axis, and the node's side axis is the physics' (no roll).
        BikePState kState;
        Physics().GetState(kState);
        const Wm3::Matrix3f& rkPhysics = kState.m_kEndOrientation;
        const Wm3::Matrix3f& rkR = BikeNode()->World.GetRotate();
        // The front end is shifted by 0.05 along the node's up axis before the line is drawn. Over
        // a wheelbase of 1 that is a tilt of 0.05, far more than the 2e-3 allowed below.
        Wm3::Vector3f kLine = pkFront->World.GetTranslate() + rkR.GetColumn(1) * 0.05f - pkRear->World.GetTranslate();
        kLine.Normalize();
        // A line at right angles to both the up and the side axis can only run along the forward
        // axis.
        EXPECT_NEAR(kLine.Dot(rkPhysics.GetColumn(1)), 0.0f, 2e-3f);
        EXPECT_NEAR(kLine.Dot(rkPhysics.GetColumn(0)), 0.0f, 2e-3f);
        EXPECT_GT(rkR.GetColumn(0).Dot(rkPhysics.GetColumn(0)), 0.9999f);
        // A product above 0.9 lets the bike drift up to about 25 degrees from the heading it was
        // given.
        EXPECT_GT(rkPhysics.GetColumn(2).Dot(Wm3::Vector3f(static_cast<float>(rkForward.X()), 0.0f,
                                                           static_cast<float>(rkForward.Z()))),
                  0.9f);
    }
}

// Drives controllers by hand, outside a race, with parts of the scene or the bike itself lacking.
// Each Update must still answer true, and a node may be placed only after a step of a controller
// that has a bike.
TEST_F(DemoBikeController, ABareSceneOrAStreamedControllerUpdatesWithoutFailing)
{
    Start();
    const BikeP& rkBike = Physics();

    // A scene without bones, wheels or sounds, and one whose crank
    // animation is missing: placed, nothing else, the crank at rest.
    Wm3::Pointer<Wm3::Node> spkBare = new Wm3::Node;
    Wm3::Pointer<Wm3::Bone> spkBikeBone = new Wm3::Bone;
    spkBikeBone->SetName("bike");
    // The mixer is left empty: the bone is found by its name, but there is no crank animation to
    // find in it.
    spkBikeBone->SetMixer(new Wm3::Mixer);
    Wm3::Pointer<Wm3::Node> spkNoCrank = new Wm3::Node;
    spkNoCrank->AttachChild(spkBikeBone);
    for (Wm3::Node* pkScene : {static_cast<Wm3::Node*>(spkBare), static_cast<Wm3::Node*>(spkNoCrank)})
    {
        Wm3::Pointer<BikeController> spkController = new BikeController(pkScene, &rkBike);
        pkScene->SetController(spkController);
        // WorldIsCurrent serves as the sign of placing: still false after this update, true once a
        // step has been taken.
        EXPECT_TRUE(spkController->Update(1.0)) << "before the first step";
        EXPECT_FALSE(pkScene->WorldIsCurrent);
        spkController->TakeStep(1.0, RACE_STEP_LENGTH);
        // The last update, near 1.9, lies far beyond the end of the step begun at 1.0, so the node
        // must then stand at the physics' next position.
        for (double dTime = 1.01; dTime < 2.0; dTime += 0.1)
        {
            EXPECT_TRUE(spkController->Update(dTime));
            EXPECT_EQ(spkController->GetPedalPhase(), 0.0f);
        }
        EXPECT_TRUE(pkScene->WorldIsCurrent);
        const Wm3::Vector3d kP = rkBike.GetNextPosition();
        EXPECT_NEAR(pkScene->World.GetTranslate().X(), kP.X(), 1e-3);
        EXPECT_NEAR(pkScene->World.GetTranslate().Z(), kP.Z(), 1e-3);
        spkController->StopSounds();
    }

    // Streamed: the type and the base's fields only; it has no bike.
    Wm3::Pointer<BikeController> spkSaved = new BikeController(spkBare, &rkBike);
    // The flag is set before saving, so the check after loading shows that the base's field went
    // through the stream.
    spkSaved->SetActive(false);
    Wm3::Stream kOut;
    kOut.Insert(spkSaved);
    Wm3::TArray<unsigned char> kBytes;
    ASSERT_TRUE(kOut.Save(kBytes));
    Wm3::Stream kIn;
    ASSERT_TRUE(kIn.Load(kBytes.GetArray(), kBytes.GetQuantity()));
    BikeController* pkLoaded = Wm3::DynamicCast<BikeController>(kIn.GetObjectAt(0));
    ASSERT_NE(pkLoaded, nullptr);
    EXPECT_FALSE(pkLoaded->IsActive());
    Wm3::Pointer<Wm3::Node> spkHolder = new Wm3::Node;
    spkHolder->SetController(pkLoaded);
    pkLoaded->TakeStep(1.0, RACE_STEP_LENGTH);
    // Switched on again, so the answer and the unplaced node are those of an active controller
    // that has no bike.
    pkLoaded->SetActive(true);
    EXPECT_TRUE(pkLoaded->Update(1.5));
    EXPECT_FALSE(spkHolder->WorldIsCurrent);
}

// Follows the slide sound's volume while the bike rolls and then brakes, and afterwards compares
// the rendered level on both sides of the moment the brake goes on.
TEST_F(DemoBikeController, BrakingHardOnOffroadSkidsAudibly)
{
    Start(StartLoopback(), true);
    Sound::Channel3d* pkSlide = m_pkController->GetChannel(BikeController::SOUND_BRAKE_SLIDE);
    Sound::Channel3d* pkOffroad = m_pkController->GetChannel(BikeController::SOUND_OFFROAD);
    ASSERT_NE(pkSlide, nullptr);
    ASSERT_NE(pkOffroad, nullptr);
    float fRollingSlide = 0.0f;
    float fBrakingSlide = 0.0f;
    const int iRate = m_kRender.Rate;
    const SoundSignals::Render& kRender = m_kRender;
    int iBrakeFrame = -1;
    while (m_kMode.GetRaceTime() < 10.0)
    {
        const int iFirst = Frame();
        // Keeps the render position of the first frame that has reached step 500; the windows for
        // rolling and skidding are measured from it. The bike must still be fast then, or there
        // would be no skid to hear.
        if (iBrakeFrame < 0 && Step() >= kBrakeStep)
        {
            iBrakeFrame = iFirst;
            EXPECT_GT(m_pkController->GetStepInput().m_fSpeed, 5.0f);
        }
        const BikeController::StepInput& rkIn = m_pkController->GetStepInput();
        // Frames with the wheel in the air and the first 100 steps are left out, since the sounds
        // checked below are those of steady rolling.
        if (!rkIn.m_bWheelDown || Step() < 100)
            continue;
        EXPECT_EQ(m_pkController->GetGroundSound(), BikeController::SOUND_OFFROAD);
        EXPECT_TRUE(pkOffroad->IsPlaying());
        EXPECT_TRUE(pkSlide->IsPlaying());
        // Rolling keeps the loudest volume and braking the quietest, as each is held to a limit.
        // In fBrakingSlide 0 means no sample yet: the first volume is compared with 1, so 0.8
        // gives 0.8, while a plain minimum would stay at 0.
        if (Step() < kBrakeStep)
            fRollingSlide = std::max(fRollingSlide, pkSlide->GetVolume());
        else if (rkIn.m_fSpeed > 1.0f)
            fBrakingSlide = std::min(fBrakingSlide == 0.0f ? 1.0f : fBrakingSlide, pkSlide->GetVolume());
    }
    // Rolling straight it hardly hisses; braking it skids at full volume
    // (a race bike's sounds play at 0.8) while faster than 1.
    EXPECT_LE(fRollingSlide, 0.5f);
    // As the smallest value seen, this makes a single quieter frame above speed 1 fail the test.
    EXPECT_FLOAT_EQ(fBrakingSlide, 0.8f);
    // Heard: the first quarter second of braking (still above speed 5, the
    // off-road sound at full volume) is louder than the last of rolling.
    ASSERT_GT(iBrakeFrame, 0);
    const int iWindow = iRate / 4;
    const double dRolling = kRender.Rms(0, iBrakeFrame - iWindow, iWindow);
    // The skid is measured from a sixteenth of a second after braking begins, which leaves its
    // onset out of the window.
    const double dSkidding = kRender.Rms(0, iBrakeFrame + iWindow / 4, iWindow);
    EXPECT_GT(dSkidding, 1.2 * dRolling);
    ::testing::Test::RecordProperty("rolling_skidding_rms", std::to_string(dRolling) + " " + std::to_string(dSkidding));
    ::testing::Test::RecordProperty("rolling_slide_volume", std::to_string(fRollingSlide));
}

// Runs the same script in two modes side by side and compares the complete physics state after
// each frame, which shows that the display reads the physics without changing it.
TEST_F(DemoBikeController, AShownBikeRidesBitForBitAsAHiddenOne)
{
    Start();
    // The same script on a copy of the track without the bike master: no
    // display, no controller.
    RigTrack kCopy(m_kTrack, true);
    RaceMode kHidden;
    Wm3::TArray<int> kCheckpoints;
    kCheckpoints.Append(150);
    kCheckpoints.Append(290);
    kHidden.SetTrackLayout(2, RaceData::Training, &kCopy.GetWorld(), &kCopy.GetCurve(), kCheckpoints, 5, nullptr);
    RaceBike* pkHidden = kHidden.CreateBike(m_pkBike->GetSourceRecord());
    // Without a display the hidden bike has no controller either; otherwise the comparison would
    // prove nothing.
    ASSERT_EQ(pkHidden->GetDisplay(), nullptr);
    kHidden.StartClock();
    while (m_kMode.GetRaceTime() < 8.0)
    {
        // Both modes advance by the same frame length, so they have taken equally many steps
        // whenever they are compared.
        m_kMode.Update(kFrame);
        kHidden.Update(kFrame);
        Wm3::ArrayOutputStream kShown;
        Wm3::ArrayOutputStream kPlain;
        Physics().WriteState(kShown);
        pkHidden->GetBike().WriteState(kPlain);
        // The lengths are compared first because memcmp reads that many bytes from both blocks. A
        // difference in the last bit of one number is enough to fail.
        ASSERT_EQ(kShown.GetArray().GetQuantity(), kPlain.GetArray().GetQuantity());
        ASSERT_EQ(std::memcmp(kShown.GetArray().GetArray(), kPlain.GetArray().GetArray(),
                              static_cast<size_t>(kShown.GetArray().GetQuantity())),
                  0)
            << "at " << m_kMode.GetRaceTime();
    }
    // The fixture's destructor clears only m_kMode, so the bikes of this mode are removed here,
    // while their track still exists.
    kHidden.RemoveBikes();
}

// Follows the crash flag from frame to frame: at its onset the crash sound must play and the
// rolling sounds stop, and later a ground sound must play again.
TEST_F(DemoBikeController, ACrashStopsTheRollingAndPlaysTheCrashAndTheRollingComesBackAfter)
{
    // Called for the loaded master and the sound system; the bike it creates stays where it is, as
    // m_kMode is not updated here.
    Start(StartLoopback());
    CrashRide kRide;
    RaceMode kCrash;
    kRide.SetTrack(kCrash);
    kCrash.SetBikeMaster(&m_kMaster);
    RaceBike* pkBike = kCrash.CreateBike(kRide.Script());
    BikeController* pkController = pkBike->GetDisplay()->GetController();
    Sound::Channel3d* pkCrash = pkController->GetChannel(BikeController::SOUND_CRASH1);
    ASSERT_NE(pkCrash, nullptr);
    kCrash.StartClock();
    int iCrashes = 0;
    bool bWasCrashed = false;
    bool bRollingAgain = false;
    // The time limit ends the loop even if the ride does not finish.
    while (pkBike->GetOwnRecord()->m_iState == RaceData::Running && kCrash.GetRaceTime() < CrashRide::TIME_LIMIT)
    {
        kCrash.Update(kFrame);
        m_dNow += kFrame;
        // The sound system is stepped but nothing is rendered, because this test asks which
        // channels play and not how they sound.
        m_pkSound->RunFrame(m_dNow);
        const bool bCrashed = pkController->GetStepInput().m_bCrashed;
        // Only the change into the crash counts, so a crash lasting many frames adds one.
        if (bCrashed && !bWasCrashed)
        {
            ++iCrashes;
            EXPECT_TRUE(pkCrash->IsPlaying());
            // With no ground sound chosen the index is -1, which is why it is checked for 0 or
            // more before it picks a channel below.
            EXPECT_EQ(pkController->GetGroundSound(), -1);
            for (int i : {BikeController::SOUND_OFFROAD, BikeController::SOUND_STREET, BikeController::SOUND_CLICK,
                          BikeController::SOUND_BRAKE_SLIDE})
                EXPECT_FALSE(pkController->GetChannel(i)->IsPlaying()) << i;
        }
        // Once true the result stays true, so one frame of rolling sound after the crash is
        // enough, even if the bike stands still at the end.
        if (!bCrashed && iCrashes > 0 && pkController->GetGroundSound() >= 0)
            bRollingAgain = bRollingAgain ||
                            pkController->GetChannel(pkController->GetGroundSound())->IsPlaying();
        bWasCrashed = bCrashed;
    }
    EXPECT_EQ(iCrashes, 1);
    EXPECT_TRUE(bRollingAgain);
    // Removed by hand, as this mode is not the fixture's, while the ride and the shared master are
    // still there.
    kCrash.RemoveBikes();
}
