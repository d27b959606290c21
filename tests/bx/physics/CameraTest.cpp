#include "bx/physics/camera/CameraPhysicsController.h"
#include "bx/physics/camera/GameCameraP.h"
#include "bx/physics/camera/ReplayCameraP.h"
#include "platform/wm3/scene/BSplineCurve3.h"
#include "platform/wm3/scene/PerspectiveCamera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using Wm3::Vector3d;
using Wm3::Vector3f;

// A target that stands where the test puts it.
class Target : public ObjectP
{
public:
    Vector3d GetPosition() const override { return m_kPosition; }
    Vector3d GetNextPosition() const override { return m_kPosition; }
    Wm3::Matrix3d GetOrientation() const override { return m_kOrientation; }
    Wm3::Matrix3d GetNextOrientation() const override { return m_kOrientation; }
    Vector3d GetVelocity() const override { return m_kVelocity; }

    Vector3d m_kPosition;
    Wm3::Matrix3d m_kOrientation = Wm3::Matrix3d::IDENTITY;
    Vector3d m_kVelocity;
};

void ExpectNear(const Vector3f& rkA, const Vector3f& rkB, float fTolerance)
{
    EXPECT_NEAR(rkA.X(), rkB.X(), fTolerance);
    EXPECT_NEAR(rkA.Y(), rkB.Y(), fTolerance);
    EXPECT_NEAR(rkA.Z(), rkB.Z(), fTolerance);
}

// A spot at x along the track, its zone reaching iReach either way along x.
Wm3::Pointer<Wm3::ReplayCamera> MakeSpot(float fX, float fReach, int iPriority)
{
    Wm3::Pointer<Wm3::ReplayCamera> spkSpot = new Wm3::ReplayCamera;
    spkSpot->World.SetTranslate(Vector3f(fX, 6.0f, 20.0f));
    spkSpot->Zone = Wm3::Box3f(Vector3f(fX, 0.0f, 0.0f), Vector3f(1, 0, 0), Vector3f(0, 1, 0), Vector3f(0, 0, 1),
                               fReach, 50.0f, 50.0f);
    spkSpot->Priority = iPriority;
    spkSpot->StartFov = 60.0f;
    spkSpot->Fov = 60.0f;
    return spkSpot;
}

}  // namespace

TEST(CameraPhysicsController, InterpolatesFromThePreviousStateAtTheStampToTheNewOneAStepLater)
{
    Wm3::Pointer<Wm3::Camera> spkCamera = new Wm3::PerspectiveCamera;
    Wm3::Pointer<CameraPhysicsController> spkController = new CameraPhysicsController(2.0f, 0.5f, 800.0f);
    spkCamera->SetController(spkController);
    const Wm3::Quaternionf kIdentity(1, 0, 0, 0);
    const float fHalf = std::sqrt(0.5f);
    const Wm3::Quaternionf kQuarterTurn(fHalf, 0, fHalf, 0);  // 90 degrees about y
    spkController->SetStates(kIdentity, kQuarterTurn, Vector3f(0, 0, 0), Vector3f(10, 0, 0), 60.0f, 90.0f, 5.0, 0.5f);

    struct Case
    {
        double m_dTime;
        float m_fX;
        float m_fFov;
    };
    for (const Case& c : {Case{5.0, 0.0f, 60.0f}, Case{5.25, 5.0f, 75.0f}, Case{5.5, 10.0f, 90.0f},
                          Case{9.0, 10.0f, 90.0f}, Case{4.0, 0.0f, 60.0f}})
    {
        SCOPED_TRACE(c.m_dTime);
        ASSERT_TRUE(spkController->Update(c.m_dTime));
        EXPECT_NEAR(spkCamera->GetLocation().X(), c.m_fX, 1e-5f);
        // The field of view is the vertical one; the picture keeps its
        // proportions (right extent = aspect x up extent).
        const float fUp = 0.5f * std::tan(c.m_fFov * 3.14159265f / 360.0f);
        EXPECT_NEAR(spkCamera->GetUMax(), fUp, 1e-5f);
        EXPECT_NEAR(spkCamera->GetRMax(), 2.0f * fUp, 1e-5f);
        EXPECT_FLOAT_EQ(spkCamera->GetDMin(), 0.5f);
        EXPECT_FLOAT_EQ(spkCamera->GetDMax(), 800.0f);
    }
    // The new state's orientation, a quarter turn about y: looking along -x.
    spkController->Update(9.5);
    ExpectNear(spkCamera->GetDirection(), Vector3f(-1, 0, 0), 1e-5f);

    // A controller streams as the base controller does and keeps its type.
    RegisterCameraFactories();
    const Wm3::Pointer<Wm3::Object> spkLoaded = spkController->Copy();
    ASSERT_TRUE(spkLoaded);
    EXPECT_TRUE(spkLoaded->GetType().IsExactly(CameraPhysicsController::TYPE));
}

TEST(GameCamera, IsPlacedBehindAndAboveTheTargetLookingAtItsLookPoint)
{
    Target kTarget;
    kTarget.m_kPosition = Vector3d(100, 10, 50);
    kTarget.m_kVelocity = Vector3d(0, 0, 8);  // riding along +z, its heading
    Wm3::Pointer<Wm3::Camera> spkCamera = new Wm3::PerspectiveCamera;
    for (const bool bAlternative : {false, true})
    {
        GameCameraP kCamera(nullptr, spkCamera, &kTarget, 4.0f / 3.0f, 0.5f, 1000.0f);
        kCamera.SetAlternativeView(bAlternative);
        kCamera.Place();
        const double dUp = bAlternative ? GameCameraP::ALTERNATIVE_UP : GameCameraP::UP;
        const double dBack = bAlternative ? GameCameraP::ALTERNATIVE_BACK : GameCameraP::BACK;
        const CameraP::State kState = kCamera.GetNewState();
        EXPECT_NEAR((kState.m_kPosition - Vector3d(100, 10 + dUp, 50 - dBack)).Length(), 0.0, 1e-12);
        EXPECT_NEAR((kState.m_kLookPoint - Vector3d(100, 10, 55)).Length(), 0.0, 1e-12);
        EXPECT_EQ(kCamera.GetStamp(), 0.0);
        EXPECT_EQ(kState.m_dFov, 100.0);

        kCamera.UpdateScene(0.0, 0.015);
        spkCamera->UpdateGS(1.0);
        Vector3f kToLook = Vector3f(kState.m_kLookPoint - kState.m_kPosition);
        kToLook.Normalize();
        ExpectNear(spkCamera->GetWorldDirection(), kToLook, 1e-5f);
        ExpectNear(spkCamera->GetWorldLocation(), Vector3f(kState.m_kPosition), 1e-4f);
        EXPECT_GT(spkCamera->GetWorldUp().Y(), 0.9f);
    }
}

TEST(GameCamera, KeepsItsDistanceAlongTheViewAndSmoothsAcrossIt)
{
    Target kTarget;
    kTarget.m_kVelocity = Vector3d(0, 0, 10);
    GameCameraP kCamera(nullptr, nullptr, &kTarget, 1.0f, 1.0f, 100.0f);
    kCamera.Place();
    // The target jumps 2 m sideways: across the view the camera follows a
    // tenth of the way per step; along it, nothing changes.
    kTarget.m_kPosition = Vector3d(2, 0, 0);
    kCamera.PostStep(0.015, 0.015);
    const CameraP::State kState = kCamera.GetNewState();
    EXPECT_NEAR(kState.m_kPosition.X(), 0.2, 1e-12);
    EXPECT_NEAR(kState.m_kPosition.Z(), -GameCameraP::BACK, 1e-12);
    EXPECT_EQ(kCamera.GetPreviousState().m_kPosition.X(), 0.0);
    EXPECT_EQ(kCamera.GetStamp(), 0.015);
}

TEST(ReplayCamera, ChoosesTheSpotOfHighestPriorityWhoseZoneHoldsTheFocus)
{
    Target kTarget;
    // Zones along x: 0 holds -50..50, 1 holds 30..130 (priority 2), 2 and 3
    // hold 100..200 with equal priority.
    const std::vector<Wm3::Pointer<Wm3::ReplayCamera>> kSpots{MakeSpot(0, 50, 1), MakeSpot(80, 50, 2),
                                                              MakeSpot(150, 50, 1), MakeSpot(150, 50, 1)};
    ReplayCameraP kCamera(nullptr, nullptr, &kTarget, kSpots, 1.0f, 1.0f, 100.0f);
    struct Case
    {
        double m_dX;
        int m_iSpot;
    };
    // In walking order: a focus outside every zone keeps the spot it has.
    for (const Case& c : {Case{-500, -1}, Case{0, 0}, Case{40, 1}, Case{120, 1}, Case{140, 3}, Case{500, 3}})
    {
        SCOPED_TRACE(c.m_dX);
        kTarget.m_kPosition = Vector3d(c.m_dX, -ReplayCameraP::FOCUS_HEIGHT, 0);
        kCamera.PostStep(1.0, 0.015);
        EXPECT_EQ(kCamera.GetSpot(), c.m_iSpot);
    }
    EXPECT_EQ(kCamera.GetNewState().m_kPosition, Vector3d(150, 6, 20));

    // Locked, it keeps its spot anywhere.
    kCamera.SetLocked(true);
    kTarget.m_kPosition = Vector3d(0, 0, 0);
    kCamera.PostStep(2.0, 0.015);
    EXPECT_EQ(kCamera.GetSpot(), 3);
}

TEST(ReplayCamera, TravelsItsPathAndStopsExactlyAtItsEnd)
{
    // A straight path of 20 m; the look curve beside the track so that the
    // camera wants to run ahead to the path's end.
    auto MakeLine = [](const Vector3f& rkFrom, const Vector3f& rkTo) {
        auto* pkSpline = new Wm3::BSplineCurve3f({rkFrom, rkTo}, 1, false, true);
        return Wm3::Pointer<Wm3::SegmentedCurvef>(new Wm3::SegmentedCurvef(pkSpline, 0.5f));
    };
    Wm3::Pointer<Wm3::ReplayCamera> spkSpot = MakeSpot(0, 1000, 1);
    spkSpot->PathCurve = MakeLine(Vector3f(0, 5, 10), Vector3f(20, 5, 10));
    spkSpot->LookCurve = MakeLine(Vector3f(0, 0, 0), Vector3f(1, 0, 0));
    spkSpot->StartSpeed = 0.0f;
    spkSpot->PathAcceleration = 4.0f;
    spkSpot->PathDeceleration = 2.0f;
    Target kTarget;
    ReplayCameraP kCamera(nullptr, nullptr, &kTarget, {spkSpot}, 1.0f, 1.0f, 100.0f);
    kCamera.PostStep(0.015, 0.015);
    EXPECT_EQ(kCamera.GetSpot(), 0);
    EXPECT_EQ(kCamera.GetPathPosition(), 0.0);
    kTarget.m_kPosition = Vector3d(5, 0, 0);  // beyond the look curve's end
    double dTopSpeed = 0.0;
    for (int i = 2; i <= 2000; ++i)
    {
        kCamera.PostStep(0.015 * i, 0.015);
        dTopSpeed = std::max(dTopSpeed, kCamera.GetPathSpeed());
        ASSERT_LE(kCamera.GetPathPosition(), 20.0);
    }
    EXPECT_GT(dTopSpeed, 2.0);
    EXPECT_EQ(kCamera.GetPathPosition(), 20.0);
    EXPECT_EQ(kCamera.GetPathSpeed(), 0.0);
    EXPECT_NEAR((kCamera.GetNewState().m_kPosition - Vector3d(20, 5, 10)).Length(), 0.0, 1e-5);
}
