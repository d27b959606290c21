#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "bx/physics/BikeP.h"
#include "bx/physics/BikeWheelP.h"
#include "bx/physics/RigidBodyP.h"
#include "bx/physics/SystemP.h"
#include "bx/physics/collision/ConvexHullObject.h"
#include "bx/physics/collision/ObjectPair.h"
#include "bx/physics/collision/PhysMaterial.h"
#include "platform/wm3/math/Math.h"
#include "platform/wm3/scene/Node.h"
#include "tests/bx/physics/PhysicsTestSupport.h"

namespace {

using Wm3::Matrix3d;
using Wm3::Vector3d;

constexpr double kDt = static_cast<double>(0.015f);

// A bike whose crashed flags the test sets directly.
class TestBike : public BikeP
{
public:
    using BikeP::BikeP;
    using BikeP::SetCrashedFlags;
};

// A world of its own over the track's collision world and a bike in it,
// placed by hand with its hull filed at that pose.
struct BikeOnTrack
{
    BikeOnTrack(RigTrack& rkTrack, const Vector3d& rkPosition, Wm3::Node* pkDebugNode = nullptr)
        : m_rkTrack(rkTrack), m_kSystem(kDt, false, &rkTrack.GetWorld()),
          m_pkBike(new TestBike(new Wm3::Node, pkDebugNode, nullptr, &m_kSystem, 0, false))
    {
        m_pkBike->SetTransform(Matrix3d::IDENTITY, rkPosition);
        m_pkBike->AddHullToWorld(&rkTrack.GetWorld());
    }

    // One step of the world, without the frame update (force records stay).
    void Step()
    {
        m_pkBike->UpdateHull();
        m_kSystem.RaiseStepCount();
        m_kSystem.Step();
    }

    // The collision step and the hull-contact pass alone.
    void HandleContacts()
    {
        m_pkBike->UpdateHull();
        m_rkTrack.GetWorld().Step();
        m_pkBike->HandleContacts(kDt, 0.0);
    }

    // The summed penetration of the hull's collided contacts, in float.
    Wm3::Vector3f SummedPenetration() const
    {
        Wm3::Vector3f kSum;
        const Collision::ConvexHullObject* pkHull = m_pkBike->GetHull();
        for (int i = 0; i < pkHull->GetPairQuantity(); ++i)
        {
            if (pkHull->GetPair(i)->m_bCollided)
                kSum += pkHull->GetPair(i)->m_kInfo.m_kPenetration;
        }
        return kSum;
    }

    int CollidedContacts() const
    {
        int iQuantity = 0;
        for (int i = 0; i < m_pkBike->GetHull()->GetPairQuantity(); ++i)
            iQuantity += m_pkBike->GetHull()->GetPair(i)->m_bCollided ? 1 : 0;
        return iQuantity;
    }

    RigTrack& m_rkTrack;
    SystemP m_kSystem;
    TestBike* m_pkBike;
};

// Body height at which the upright hull's bottom (0.5 above the body) lies
// fDepth below the ground y = 0.
double SunkBy(double dDepth)
{
    return -0.5 - dDepth;
}

// Body height of a bike standing on ground at y = 0, its springs near their
// resting compression.
constexpr double kStandingHeight = -0.09;

}  // namespace

TEST(BikeContacts, AnUndrivableSurfaceUnderEitherWheelSetsTheBadWheelCount)
{
    struct Case
    {
        int m_iFront;
        int m_iRear;
        int m_iExpected;
    };
    const std::vector<Case> kCases = {
        {STREET, STREET, 0}, {WALL, STREET, 4}, {STREET, WALL, 4}, {WALL, WALL, 4}, {WOOD, OFFROAD, 0}};
    for (const Case& rkCase : kCases)
    {
        // The bike at z = 10: the front wheel over z > 10.3, the rear below.
        RigTrack kTrack(PlatformShape({Platform(-2.0f, 10.3f, 2.0f, 12.0f, rkCase.m_iFront),
                                       Platform(-2.0f, 8.0f, 2.0f, 10.3f, rkCase.m_iRear)}));
        BikeOnTrack kBike(kTrack, Vector3d(0.0, kStandingHeight, 10.0));
        kBike.m_pkBike->StepForces(0.0, kDt);
        EXPECT_TRUE(kBike.m_pkBike->GetFrontWheel()->IsHit());
        EXPECT_TRUE(kBike.m_pkBike->GetRearWheel()->IsHit());
        EXPECT_EQ(kBike.m_pkBike->GetFrontWheel()->GetMaterialIndex(), rkCase.m_iFront);
        EXPECT_EQ(kBike.m_pkBike->GetRearWheel()->GetMaterialIndex(), rkCase.m_iRear);
        EXPECT_EQ(kBike.m_pkBike->GetBadWheelCount(), rkCase.m_iExpected)
            << rkCase.m_iFront << " " << rkCase.m_iRear;
        // Without a skidding wheel the control pass of the same step resets it.
        kBike.m_pkBike->StepControl(kDt, kDt);
        EXPECT_EQ(kBike.m_pkBike->GetBadWheelCount(), 0);
    }
}

TEST(BikeContacts, GripImpulsesNeedBothWheelsOnTheGroundAndRecordTheirMaterial)
{
    struct Case
    {
        const char* m_acName;
        bool m_bFrontGround;
        int m_iFront;
        int m_iRear;
        std::vector<int> m_kExpectedKinds;
    };
    const std::vector<Case> kCases = {
        {"both on track", true, TRACK, TRACK, {2, 2, 2, 2, 2, 2}},
        {"wood in front, street behind", true, WOOD, STREET, {4, 0, 4, 0, 4, 0}},
        {"front over nothing", false, STREET, OFFROAD, {}},
    };
    for (const Case& rkCase : kCases)
    {
        SCOPED_TRACE(rkCase.m_acName);
        std::vector<RigTrack::Block> kBlocks = {Platform(-2.0f, 8.0f, 2.0f, 10.3f, rkCase.m_iRear)};
        if (rkCase.m_bFrontGround)
            kBlocks.push_back(Platform(-2.0f, 10.3f, 2.0f, 12.0f, rkCase.m_iFront));
        RigTrack kTrack(PlatformShape(kBlocks));
        BikeOnTrack kBike(kTrack, Vector3d(0.0, kStandingHeight, 10.0));
        kBike.m_pkBike->GetMainBody()->SetVelocities(Vector3d(1.0, 0.0, 3.0), Vector3d(), kDt);
        kBike.Step();

        const std::vector<ObjectP::ForceRecord>& rkForces = kBike.m_pkBike->GetMainBody()->GetForces();
        std::vector<int> kKinds;
        for (const ObjectP::ForceRecord& rkRecord : rkForces)
            kKinds.push_back(rkRecord.m_iKind);
        EXPECT_EQ(kKinds, rkCase.m_kExpectedKinds);
        // The first pass's impulses act against the sideways slip, and the
        // slip is smaller after the step.
        if (!rkForces.empty())
        {
            EXPECT_LT(rkForces[0].m_kImpulse.X(), 0.0);
            EXPECT_LT(rkForces[1].m_kImpulse.X(), 0.0);
            EXPECT_LT(Wm3::Mathd::FAbs(kBike.m_pkBike->GetVelocity().X()), 0.5);
        }
    }
}

TEST(BikeContacts, RollingDragActsOnOneWheelWithoutGrip)
{
    // Only the rear wheel on the ground; off-road drags, street does not.
    double adSpeed[2];
    const int aiMaterial[2] = {STREET, OFFROAD};
    for (int i = 0; i < 2; ++i)
    {
        RigTrack kTrack(PlatformShape({Platform(-2.0f, 8.0f, 2.0f, 10.3f, aiMaterial[i])}));
        BikeOnTrack kBike(kTrack, Vector3d(0.0, kStandingHeight, 10.0));
        kBike.m_pkBike->GetMainBody()->SetVelocities(Vector3d(0.0, 0.0, 8.0), Vector3d(), kDt);
        kBike.Step();
        EXPECT_FALSE(kBike.m_pkBike->GetFrontWheel()->IsHit());
        EXPECT_TRUE(kBike.m_pkBike->GetRearWheel()->IsHit());
        adSpeed[i] = kBike.m_pkBike->GetVelocity().Z();
    }
    // Three sub-passes of 0.05 s^2 / 90 dt each at about 8 m/s.
    EXPECT_NEAR(adSpeed[0] - adSpeed[1], 3.0 * 0.05 * 64.0 / 90.0 * kDt, 2e-4);
}

TEST(BikeContacts, HullPenetrationIsSummedOverContactsAndIgnoredUpToTheThreshold)
{
    struct Case
    {
        const char* m_acName;
        double m_dDepth;
        // The hull lies in one grid cell at z = 2.5, across a cell border
        // at z = 5.
        double m_dZ;
        int m_iContacts;
        bool m_bMoved;
    };
    const std::vector<Case> kCases = {
        {"shallow, one cell", 0.002, 2.5, 1, false},
        {"just below the threshold", 0.0049, 2.5, 1, false},
        {"shallow in two cells adds up", 0.003, 5.0, 2, true},
        {"deep, one cell", 0.02, 2.5, 1, true},
    };
    for (const Case& rkCase : kCases)
    {
        SCOPED_TRACE(rkCase.m_acName);
        RigTrack kTrack(RigTrack::Flat(STREET));
        BikeOnTrack kBike(kTrack, Vector3d(2.5, SunkBy(rkCase.m_dDepth), rkCase.m_dZ));
        kBike.HandleContacts();
        ASSERT_EQ(kBike.CollidedContacts(), rkCase.m_iContacts);
        const Wm3::Vector3f kSum = kBike.SummedPenetration();
        EXPECT_NEAR(kSum.Y(), rkCase.m_iContacts * rkCase.m_dDepth, 1e-5);
        const Vector3d kExpected = rkCase.m_bMoved ? Vector3d(kSum) : Vector3d();
        EXPECT_EQ(kBike.m_pkBike->GetMainBody()->GetPositionCorrection(), kExpected);
    }
}

TEST(BikeContacts, RidingContactsPushLinearlyAndCrashedOnesTurnAndBrake)
{
    for (bool bCrashed : {false, true})
    {
        SCOPED_TRACE(bCrashed);
        RigTrack kTrack(RigTrack::Flat(STREET));
        BikeOnTrack kBike(kTrack, Vector3d(2.5, SunkBy(0.02), 2.5));
        kBike.m_pkBike->SetCrashedFlags(bCrashed);
        RigidBodyP* pkBody = kBike.m_pkBike->GetMainBody();
        pkBody->SetVelocities(Vector3d(2.0, -1.0, 0.0), Vector3d(), kDt);
        kBike.HandleContacts();
        ASSERT_EQ(kBike.CollidedContacts(), 1);

        EXPECT_GT(pkBody->GetVelocity().Y(), 0.0);
        if (bCrashed)
        {
            EXPECT_NE(pkBody->GetAngularMomentum(), Vector3d());
            EXPECT_LT(pkBody->GetVelocity().X(), 2.0);
        }
        else
        {
            EXPECT_EQ(pkBody->GetAngularMomentum(), Vector3d());
            EXPECT_EQ(pkBody->GetVelocity().X(), 2.0);
        }
        EXPECT_EQ(kBike.m_pkBike->GetFrontWheel()->IsEnabled(), !bCrashed);
    }
}

TEST(BikeContacts, DebugContactMarksPushesFromTheLastContact)
{
    for (double dDepth : {0.002, 0.02})
    {
        SCOPED_TRACE(dDepth);
        RigTrack kTrack(RigTrack::Flat(STREET));
        Wm3::Pointer<Wm3::Node> spkDebug = new Wm3::Node;
        BikeOnTrack kBike(kTrack, Vector3d(2.5, SunkBy(dDepth), 2.5), spkDebug);
        kBike.HandleContacts();
        const bool bPushed = dDepth > 0.005;
        EXPECT_EQ(kBike.m_pkBike->HasDebugContact(), bPushed);
        if (!bPushed)
            continue;
        const Collision::ObjectColInfo& rkInfo = kBike.m_pkBike->GetHull()->GetPair(0)->m_kInfo;
        EXPECT_EQ(kBike.m_pkBike->GetDebugContactPoint(), Vector3d(rkInfo.m_kPoint));
        const Vector3d kOffset = kBike.m_pkBike->GetDebugContactEnd() - kBike.m_pkBike->GetDebugContactPoint();
        EXPECT_NEAR(kOffset.Y(), 1.0, 1e-6);
    }
}

TEST(BikeContacts, BottomedWheelsTogetherApplyTheirMeanImpulse)
{
    // Falling at 4 m/s with the springs already at their shortest (0.4f b:
    // no damping), one force pass: each sub-pass's springs give about
    // +0.84 m/s with both wheels down (+0.66 with the rear spring longer);
    // the first sub-pass's bottoming adds the mean of the bottomed wheels'
    // impulses, about 1.1 x 90 x 3.1 N s, i.e. +3.4 m/s (with the sum
    // instead of the mean, or without dividing at all, far more); later
    // sub-passes find the wheels moving up and add nothing.
    struct Case
    {
        const char* m_acName;
        float m_fRearGround;
        bool m_bRearBottomed;
        double m_dExpected;
    };
    const std::vector<Case> kCases = {
        {"both bottomed", 0.0f, true, -4.0 + 3.0 * 0.843 + 3.43},
        {"front bottomed", -0.2f, false, -4.0 + 3.0 * 0.658 + 3.41},
    };
    for (const Case& rkCase : kCases)
    {
        SCOPED_TRACE(rkCase.m_acName);
        RigTrack kTrack(PlatformShape({Platform(-2.0f, 10.3f, 2.0f, 12.0f, STREET),
                                       RigTrack::Block{Wm3::Vector3f(-2.0f, -1.5f, 8.0f),
                                                       Wm3::Vector3f(2.0f, rkCase.m_fRearGround, 10.3f), STREET}}));
        // The front wheel's spring would be 0.15 long, below 0.4f b.
        const Vector3d kLow(0.0, 0.15 + BikeP::WHEEL_RADIUS - 0.359 - 0.5270000029802322, 10.0);
        BikeOnTrack kBike(kTrack, kLow);
        TestBike& rkBike = *kBike.m_pkBike;
        rkBike.StepForces(0.0, kDt);
        rkBike.SetTransform(Matrix3d::IDENTITY, kLow);
        rkBike.GetMainBody()->SetVelocities(Vector3d(0.0, -4.0, 0.0), Vector3d(), kDt);

        rkBike.StepForces(0.0, kDt);
        EXPECT_TRUE(rkBike.GetFrontWheel()->IsBottomed());
        EXPECT_EQ(rkBike.GetRearWheel()->IsBottomed(), rkCase.m_bRearBottomed);
        EXPECT_NEAR(rkBike.GetVelocity().Y(), rkCase.m_dExpected, 0.3);
    }
}

namespace {

// A sliver 2 cm long and 0.04 mm wide around (2.5, fZ) at height fY (in
// the middle of a grid cell), facing up: its cross product is 8e-7 long, so
// binding gives it a zero normal, yet it is long enough in x to be filed.
void AddSliver(Collision::PolySoup& rkSoup, float fZ, float fY)
{
    const unsigned int uiA = static_cast<unsigned int>(rkSoup.AddVertex(Wm3::Vector3f(2.49f, fY, fZ - 0.00001f)));
    const unsigned int uiB = static_cast<unsigned int>(rkSoup.AddVertex(Wm3::Vector3f(2.51f, fY, fZ - 0.00001f)));
    const unsigned int uiC = static_cast<unsigned int>(rkSoup.AddVertex(Wm3::Vector3f(2.5f, fY, fZ + 0.00003f)));
    rkSoup.AddTriangle(uiA, uiC, uiB, STREET);
}

}  // namespace

// A wheel ray that meets a triangle with a zero normal reports the hit with
// that normal; the spring pushes along it, so not at all, and nothing turns
// into a NaN: the bike falls as it falls without them, bit for bit, and does
// not turn, until a wheel bottoms (which pushes along the world's up, as on
// any ground).
TEST(BikeContacts, TrianglesWithAZeroNormalAreHitButNeverPush)
{
    // Under both wheels of a bike at rest at (2.5, 0.3, 0), facing +z (wheel
    // rays at x 2.5 and z 0.745 and -0.49), a sliver 0.2 above the body.
    RigTrack kNothing(PlatformShape({}));
    Wm3::Pointer<Collision::PolySoup> spkSoup = new Collision::PolySoup;
    for (int i = 0; i < PhysMaterial::TABLE_QUANTITY; ++i)
        spkSoup->AddMaterialName(PhysMaterial::GetTable()[i].GetName());
    AddSliver(*spkSoup, 0.745f, 0.5f);
    AddSliver(*spkSoup, -0.49f, 0.5f);
    spkSoup->AddBox(Collision::BoundingBox{Wm3::Vector3f(-20, -1, -20), Wm3::Vector3f(20, 1, 20)});
    PhysMaterial::BindPolySoup(PhysMaterial::GetTable(), spkSoup);
    for (int t = 0; t < spkSoup->GetTriangleQuantity(); ++t)
        ASSERT_EQ(spkSoup->GetTriangle(t).m_kNormal, Wm3::Vector3f(0, 0, 0));
    RigTrack kSlivers(spkSoup, kNothing.GetCurve().GetCurve());
    BikeOnTrack kOnSlivers(kSlivers, Vector3d(2.5, 0.3, 0));
    BikeOnTrack kFalling(kNothing, Vector3d(2.5, 0.3, 0));
    for (int i = 0; i < 8; ++i)
    {
        SCOPED_TRACE(i);
        kOnSlivers.Step();
        kFalling.Step();
        for (const BikeWheelP* pkWheel : {kOnSlivers.m_pkBike->GetFrontWheel(), kOnSlivers.m_pkBike->GetRearWheel()})
        {
            EXPECT_TRUE(pkWheel->IsHit());
            EXPECT_FALSE(pkWheel->IsBottomed());
            EXPECT_EQ(pkWheel->GetContactNormal(), Vector3d(0, 0, 0));
        }
        EXPECT_FALSE(kFalling.m_pkBike->GetFrontWheel()->IsHit());
        const Vector3d kPosition = kOnSlivers.m_pkBike->GetPosition();
        ASSERT_TRUE(std::isfinite(kPosition.X()) && std::isfinite(kPosition.Y()) && std::isfinite(kPosition.Z()));
        EXPECT_EQ(kPosition, kFalling.m_pkBike->GetPosition());
        EXPECT_EQ(kOnSlivers.m_pkBike->GetVelocity(), kFalling.m_pkBike->GetVelocity());
        // No turn either (a falling bike pitches with its wheels in the air;
        // this one has them down).
        EXPECT_EQ(kOnSlivers.m_pkBike->GetAngularVelocity(), Vector3d(0, 0, 0));
    }
}
