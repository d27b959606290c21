/*
 * Drives bikes through their key controls on small hand-built worlds and on a full course ride,
 * then checks the inputs, noise draws, fall reasons and snapshots that result. Single-state tests
 * put a bike in a world of its own, set its pose, velocity or flags by hand and run one step or a
 * few control passes. Ride tests step a rigged bike many times and compare it, byte for byte, with
 * a second bike built from the same start and seed. Noise is measured from outside: a generator's
 * state is copied before a step and replayed until it matches the state after it.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "bx/physics/BikeP.h"
#include "bx/physics/BikeWheelP.h"
#include "bx/physics/RigidBodyP.h"
#include "bx/physics/SystemP.h"
#include "bx/physics/collision/ConvexHullObject.h"
#include "bx/physics/rig/CourseRide.h"
#include "platform/arbor/stream/KeyEventStream.h"
#include "platform/wm3/scene/Node.h"
#include "tests/bx/physics/PhysicsTestSupport.h"

namespace {

using Wm3::Matrix3d;
using Wm3::Vector3d;

// The float 0.015f widened, about 0.01499999966, which is not the same number as the double 0.015.
constexpr double kDt = static_cast<double>(0.015f);
constexpr int kPedal = BikeP::CONTROL_ACCELERATE;
constexpr int kBrake = BikeP::CONTROL_BRAKE;
constexpr int kLeft = BikeP::CONTROL_LEFT;
constexpr int kRight = BikeP::CONTROL_RIGHT;
constexpr int kJump = BikeP::CONTROL_JUMP;

// A bike whose crashed and up-again flags the test sets directly.
class TestBike : public BikeP
{
public:
    using BikeP::BikeP;
    using BikeP::SetCrashedFlags;
    using BikeP::SetUpAgain;
};

// A world of its own (over a collision world or none) and a bike at rest in
// it at the pose, its hull filed when there is a collision world.
struct BikeInWorld
{
    // A null collision world is allowed and leaves the hull unfiled, which is enough for tests
    // that set controls and read them back without stepping.
    explicit BikeInWorld(Collision::System* pkCollisionWorld, const Vector3d& rkPosition = Vector3d(),
                         const Matrix3d& rkOrientation = Matrix3d::IDENTITY)
        : m_kSystem(kDt, false, pkCollisionWorld),
          m_pkBike(new TestBike(new Wm3::Node, nullptr, nullptr, &m_kSystem, 0, false))
    {
        // The pose comes first, so that the hull is filed where the bike stands and not at the
        // origin.
        m_pkBike->SetTransform(rkOrientation, rkPosition);
        if (pkCollisionWorld)
            m_pkBike->AddHullToWorld(pkCollisionWorld);
    }

    void Step()
    {
        // The hull has to follow the bike's current pose before the system steps, or contacts
        // would be found at the place of the step before.
        m_pkBike->UpdateHull();
        m_kSystem.RaiseStepCount();
        m_kSystem.Step();
    }

    // Declared before the bike because members are initialized in declaration order and the bike's
    // constructor takes this system's address.
    SystemP m_kSystem;
    TestBike* m_pkBike;
};

// How many draws lie between two states of a generator (up to 8), found by
// replaying the earlier one; -1 when none matches.
int DrawsBetween(const Wm3::Random& rkBefore, const Wm3::Random& rkAfter)
{
    // Works on a copy, so the caller's saved state stays as it was and can be compared again.
    Wm3::Random kProbe = rkBefore;
    for (int iDraws = 0; iDraws <= 8; ++iDraws)
    {
        // Both sides are copied anew for each candidate count, so the values drawn for the
        // comparison advance neither kProbe nor the later state. With two draws between the
        // states, counts 0 and 1 fail and the third round returns 2.
        Wm3::Random kA = kProbe;
        Wm3::Random kB = rkAfter;
        bool bSame = true;
        // Six equal values in a row stand for equal states; one alone could agree by chance and
        // give too low a count.
        for (int i = 0; i < 6 && bSame; ++i)
            bSame = kA.Next() == kB.Next();
        if (bSame)
            return iDraws;
        kProbe.Next();
    }
    return -1;
}

std::vector<unsigned char> SnapshotBytes(const BikeP& rkBike)
{
    const PhysicsSnapshot kSnapshot = rkBike.GetSnapshot();
    const unsigned char* pucBytes = reinterpret_cast<const unsigned char*>(&kSnapshot);
    return std::vector<unsigned char>(pucBytes, pucBytes + sizeof(kSnapshot));
}

}  // namespace

TEST(BikeControl, KeyEventsFollowTheControlTable)
{
    struct Case
    {
        const char* m_acName;
        std::vector<std::pair<int, bool>> m_kEvents;
        int m_iPedal;
        int m_iSteering;
        bool m_bJump;
    };
    // A release moves the input even when its key was never pressed: accelerate released takes 1
    // to 0 and 0 to -1. It is not a plain sum, though. Brake pressed and then accelerate released
    // would add up to -2, but the table expects 0.
    const std::vector<Case> kCases = {
        {"accelerate", {{kPedal, true}}, 1, 0, false},
        {"brake", {{kBrake, true}}, -1, 0, false},
        {"accelerate released", {{kPedal, true}, {kPedal, false}}, 0, 0, false},
        {"brake over accelerate", {{kPedal, true}, {kBrake, true}}, 0, 0, false},
        {"accelerate over brake", {{kBrake, true}, {kPedal, true}}, 0, 0, false},
        {"brake released gives accelerate back", {{kPedal, true}, {kBrake, true}, {kBrake, false}}, 1, 0, false},
        {"accelerate released gives brake back", {{kPedal, true}, {kBrake, true}, {kPedal, false}}, -1, 0, false},
        {"accelerate released unpressed brakes", {{kPedal, false}}, -1, 0, false},
        {"brake released unpressed pedals", {{kBrake, false}}, 1, 0, false},
        {"accelerate released while braking", {{kBrake, true}, {kPedal, false}}, 0, 0, false},
        {"left", {{kLeft, true}}, 0, -1, false},
        {"right", {{kRight, true}}, 0, 1, false},
        {"left and right", {{kLeft, true}, {kRight, true}}, 0, 0, false},
        {"left and right, right released", {{kLeft, true}, {kRight, true}, {kRight, false}}, 0, -1, false},
        {"left released unpressed", {{kLeft, false}}, 0, 1, false},
        {"right released unpressed", {{kRight, false}}, 0, -1, false},
        {"steering and pedal apart", {{kLeft, true}, {kPedal, true}, {kLeft, false}}, 1, 0, false},
        {"jump held", {{kJump, true}}, 0, 0, true},
        {"jump released", {{kJump, true}, {kJump, false}}, 0, 0, false},
        {"unknown numbers ignored", {{5, true}, {-1, false}, {100, true}}, 0, 0, false},
    };
    for (const Case& rkCase : kCases)
    {
        SCOPED_TRACE(rkCase.m_acName);
        // A new bike for each row, since the inputs keep their state from one event to the next.
        // No step is run: the inputs must be right as soon as the events are set.
        BikeInWorld kWorld(nullptr);
        for (const std::pair<int, bool>& rkEvent : rkCase.m_kEvents)
            kWorld.m_pkBike->SetControl(rkEvent.first, rkEvent.second);
        EXPECT_EQ(kWorld.m_pkBike->GetPedalInput(), rkCase.m_iPedal);
        EXPECT_EQ(kWorld.m_pkBike->GetSteeringInput(), rkCase.m_iSteering);
        EXPECT_EQ(kWorld.m_pkBike->IsJumpHeld(), rkCase.m_bJump);
    }
}

TEST(BikeControl, RecordedKeyEventsReplayToTheSameSnapshotsAtEveryStep)
{
    RigTrack kTrack(RigTrack::Course());
    std::vector<RigControl> kKeys;
    for (const RigControl& rkControl : CourseRide::GetControls())
    {
        // Pushes are dropped, which leaves keys as the sole input that the second bike has to get
        // back from the stream.
        if (rkControl.m_eKind != RigControl::PUSH)
            kKeys.push_back(rkControl);
    }
    Wm3::KeyEventStream kStream;
    RigBike kRecorded(kTrack, CourseRide::START, 0.5, CourseRide::SEED, kKeys);
    kRecorded.RecordKeys(&kStream);
    std::vector<std::vector<unsigned char>> kSnapshots;
    double dWidestSteering = 0.0;
    for (unsigned int i = 0; i < 1600; ++i)
    {
        kRecorded.Step();
        kSnapshots.push_back(SnapshotBytes(kRecorded.GetBike()));
        dWidestSteering = std::max(dWidestSteering, Wm3::Mathd::FAbs(kRecorded.GetBike().GetSteeringAngle()));
    }
    // Guards the comparison below: two bikes that were hardly given any keys would agree without
    // proving anything about the replay.
    ASSERT_GT(kStream.GetEventQuantity(), 10);
    // The ride pedalled and steered.
    EXPECT_GT(kRecorded.GetBike().GetPosition().Z() - kTrack.GetCurve().GetPosition(CourseRide::START).Z(), 20.0);
    EXPECT_GT(dWidestSteering, 0.01);

    // Same start, height and seed as the recorded bike, because its noise draws must match too,
    // but an empty control list: what it does with its keys comes from the stream.
    RigBike kReplayed(kTrack, CourseRide::START, 0.5, CourseRide::SEED, {});
    kReplayed.ReplayKeys(&kStream);
    for (unsigned int i = 0; i < kSnapshots.size(); ++i)
    {
        kReplayed.Step();
        // Stops at the first step that differs, as a divergence carries on into the steps after it
        // and the first one shows where it began.
        ASSERT_EQ(SnapshotBytes(kReplayed.GetBike()), kSnapshots[i]) << "step " << i;
    }
}

TEST(BikeControl, EachStepDrawsTwiceFromGenerator1AndTwiceFromGenerator2OnlyWithTheFrontOnLowGripGround)
{
    // A bike standing at z = 10 over two platforms: the front wheel over
    // z > 10.3, the rear below. Street and wood grip 40, off-road and track
    // 1: only a front wheel on off-road or track ground (grip at most 10)
    // draws ground noise.
    struct Case
    {
        const char* m_acName;
        int m_iFront;
        int m_iRear;
        double m_dHeight;
        int m_iDraws2;
    };
    // The two mixed rows tell the wheels apart: off-road in front draws twice, off-road behind not
    // at all. The last row has the same ground as the third but no contact.
    const std::vector<Case> kCases = {
        {"street", STREET, STREET, -0.09, 0},
        {"wood", WOOD, WOOD, -0.09, 0},
        {"off-road", OFFROAD, OFFROAD, -0.09, 2},
        {"track", TRACK, TRACK, -0.09, 2},
        {"off-road in front", OFFROAD, STREET, -0.09, 2},
        {"off-road behind", STREET, OFFROAD, -0.09, 0},
        {"in the air over off-road", OFFROAD, OFFROAD, 3.0, 0},
    };
    for (const Case& rkCase : kCases)
    {
        SCOPED_TRACE(rkCase.m_acName);
        RigTrack kTrack(PlatformShape({Platform(-2.0f, 10.3f, 2.0f, 12.0f, rkCase.m_iFront),
                                       Platform(-2.0f, 8.0f, 2.0f, 10.3f, rkCase.m_iRear)}));
        BikeInWorld kWorld(&kTrack.GetWorld(), Vector3d(0.0, rkCase.m_dHeight, 10.0));
        // Copies and not references, since the step advances the bike's own generators and the
        // state before it is needed for the replay.
        const Wm3::Random kBefore1 = kWorld.m_pkBike->GetNoiseGenerator1();
        const Wm3::Random kBefore2 = kWorld.m_pkBike->GetNoiseGenerator2();
        kWorld.Step();
        // Confirms the set-up: at -0.09 a wheel touches the ground, at 3.0 none does, so the
        // missing draws of the last row come from being in the air.
        EXPECT_EQ(kWorld.m_pkBike->IsWheelDown(), rkCase.m_dHeight < 0.0);
        EXPECT_EQ(DrawsBetween(kBefore1, kWorld.m_pkBike->GetNoiseGenerator1()), 2);
        EXPECT_EQ(DrawsBetween(kBefore2, kWorld.m_pkBike->GetNoiseGenerator2()), rkCase.m_iDraws2);
    }

    // On a ride over every kind of ground and through the air: two draws of
    // generator 1 in every step, of generator 2 two or none.
    RigTrack kCourse(RigTrack::Course());
    RigBike kBike(kCourse, CourseRide::START, CourseRide::DROP, CourseRide::SEED, CourseRide::GetControls());
    int aiSeen[2] = {0, 0};
    for (unsigned int i = 0; i < CourseRide::STEPS; ++i)
    {
        const Wm3::Random kBefore1 = kBike.GetBike().GetNoiseGenerator1();
        const Wm3::Random kBefore2 = kBike.GetBike().GetNoiseGenerator2();
        kBike.Step();
        ASSERT_EQ(DrawsBetween(kBefore1, kBike.GetBike().GetNoiseGenerator1()), 2) << "step " << i;
        const int iDraws2 = DrawsBetween(kBefore2, kBike.GetBike().GetNoiseGenerator2());
        ASSERT_TRUE(iDraws2 == 0 || iDraws2 == 2) << "step " << i << ": " << iDraws2;
        // 0 draws count in slot 0 and 2 draws in slot 1; the assertion above keeps other results,
        // such as -1, from being counted.
        ++aiSeen[iDraws2 / 2];
    }
    // The ride must show both outcomes often, or the check in the loop would hold for a generator
    // that is never used.
    EXPECT_GT(aiSeen[0], 100);
    EXPECT_GT(aiSeen[1], 100);

    // A crashed bike draws nothing.
    BikeInWorld kWorld(&kCourse.GetWorld(), Vector3d(0.0, 0.0, 20.0));
    kWorld.m_pkBike->SetCrashedFlags(true);
    const Wm3::Random kBefore1 = kWorld.m_pkBike->GetNoiseGenerator1();
    kWorld.Step();
    EXPECT_EQ(DrawsBetween(kBefore1, kWorld.m_pkBike->GetNoiseGenerator1()), 0);
}

TEST(BikeControl, CheckFallGivesTheReasonOfTheBikesState)
{
    // Ground y = 0 over z in [0, 30], and a narrow strip at z = 50 that fits
    // between the wheels.
    RigTrack kTrack(PlatformShape({Platform(-3.0f, 0.0f, 3.0f, 30.0f, STREET),
                                   Platform(-3.0f, 49.8f, 3.0f, 50.2f, STREET)}));
    constexpr double dStanding = -0.09;
    struct Case
    {
        const char* m_acName;
        Vector3d m_kPosition;
        Vector3d m_kVelocity;
        int m_iSkiddingSteps;
        int m_iExpected;
    };
    // In the hull row the body is at -0.6 and the hull's bottom 0.5 above it, so 0.1 below the
    // strip's surface. The wheels, near z = 50.745 and 49.51, miss the strip, which spans 49.8 to
    // 50.2. The unrotated bike faces +z, so a negative z velocity is backwards; the limit lies
    // between 3 and 6.
    const std::vector<Case> kCases = {
        {"standing", Vector3d(0.0, dStanding, 20.0), Vector3d(), 0, BikeP::FALL_NONE},
        {"hull contact, wheels in the air", Vector3d(0.0, -0.6, 50.0), Vector3d(), 0, BikeP::FALL_HEAD_ON},
        {"three skidding steps", Vector3d(0.0, dStanding, 20.0), Vector3d(), 3, BikeP::FALL_NONE},
        {"four skidding steps", Vector3d(0.0, dStanding, 20.0), Vector3d(), 4, BikeP::FALL_BAD_WHEEL},
        {"backwards at 3", Vector3d(0.0, dStanding, 20.0), Vector3d(0.0, 0.0, -3.0), 0, BikeP::FALL_NONE},
        {"backwards at 6", Vector3d(0.0, dStanding, 20.0), Vector3d(0.0, 0.0, -6.0), 0, BikeP::FALL_WRONG_SPEED},
    };
    for (const Case& rkCase : kCases)
    {
        SCOPED_TRACE(rkCase.m_acName);
        BikeInWorld kWorld(&kTrack.GetWorld(), rkCase.m_kPosition);
        kWorld.m_pkBike->GetMainBody()->SetVelocities(rkCase.m_kVelocity, Vector3d(), kDt);
        for (int i = 0; i < rkCase.m_iSkiddingSteps; ++i)
        {
            // Set again before each control pass, since a pass that finds no skidding wheel resets
            // the bad wheel count. Three passes are still tolerated, the fourth makes a fall.
            kWorld.m_pkBike->GetRearWheel()->SetSkidding(true);
            kWorld.m_pkBike->StepControl(kDt, kDt);
        }
        // The other rows need a world step, so that wheel and hull contacts exist when CheckFall
        // reads them.
        if (rkCase.m_iSkiddingSteps == 0)
            kWorld.Step();
        EXPECT_EQ(kWorld.m_pkBike->CheckFall(), rkCase.m_iExpected);

        // Neither up again nor crashed falls.
        kWorld.m_pkBike->SetUpAgain(true);
        EXPECT_EQ(kWorld.m_pkBike->CheckFall(), BikeP::FALL_NONE);
        // Cleared before the crashed flag is set, so that the second FALL_NONE is owed to the
        // crash alone.
        kWorld.m_pkBike->SetUpAgain(false);
        kWorld.m_pkBike->SetCrashedFlags(true);
        EXPECT_EQ(kWorld.m_pkBike->CheckFall(), BikeP::FALL_NONE);
    }
}

TEST(BikeControl, DebugLinesChangeNoSnapshot)
{
    RigTrack kTrack(RigTrack::Course());
    RigBike kPlain(kTrack, CourseRide::START, CourseRide::DROP, CourseRide::SEED, CourseRide::GetControls());
    RigBike kDebug(kTrack, CourseRide::START, CourseRide::DROP, CourseRide::SEED, CourseRide::GetControls(), true);
    // Without this difference between the two bikes, the equal snapshots below would say nothing
    // about debug lines.
    ASSERT_EQ(kPlain.GetBike().GetLineBatch(), nullptr);
    ASSERT_NE(kDebug.GetBike().GetLineBatch(), nullptr);
    int iMostLines = 0;
    for (unsigned int i = 0; i < CourseRide::STEPS; ++i)
    {
        kPlain.Step();
        kDebug.Step();
        ASSERT_EQ(SnapshotBytes(kDebug.GetBike()), SnapshotBytes(kPlain.GetBike())) << "step " << i;
        // Keeps the peak of the ride, because the number of contact lines changes from step to
        // step and the last step may have none.
        iMostLines = std::max(iMostLines, kDebug.GetBike().GetLineBatch()->GetLineQuantity());
    }
    // The hull's 24 edges and 6 normals, plus contact lines at some step.
    EXPECT_GT(iMostLines, 30);
}
