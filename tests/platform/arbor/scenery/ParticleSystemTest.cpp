/*
 * Runs a particle system frame by frame without drawing it and checks how many particles live,
 * where they are and how they fade. Dust ties the parts together: the particles have the system as
 * their controller, so each UpdateGS moves it on, and the system in turn uses the force, the
 * ground and the emitter. Tests steer it by changing the emitter's fields between runs. The force
 * classes are also tested on their own, by their accelerations.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/arbor/scenery/ParticleForce.h"
#include "platform/arbor/scenery/ParticleSystem.h"
#include "platform/arbor/scenery/PointEmitter.h"
#include "platform/wm3/scene/Particles.h"
#include "tests/platform/arbor/scenery/SceneryFixtures.h"

namespace {

// iPlaces particles under a system with gravity, over ground at 0.
struct Dust
{
    explicit Dust(int iPlaces)
        : m_spkParticles(new Wm3::Particles(std::vector<Wm3::Vector3f>(static_cast<size_t>(iPlaces)),
                                            std::vector<float>(static_cast<size_t>(iPlaces), 1.0f))),
          m_pkSystem(new Wm3::ParticleSystem)
    {
        auto* pkEffect = new Wm3::Effect;
        // One colour for each place; a particle's fading is read from the alpha here.
        pkEffect->Colors.assign(static_cast<size_t>(iPlaces), Wm3::ColorRGBA(1, 1, 1, 1));
        m_spkParticles->SetEffect(pkEffect);
        m_spkParticles->SetController(m_pkSystem);
        m_pkSystem->AddForce(std::make_unique<Wm3::GravityForce>(Wm3::Vector3d(0.0, -2.0, 0.0), 10.0));
        m_pkSystem->AddCollider(&m_kGround);
        m_kEmitter.Position = Wm3::Vector3f(0.0f, 3.0f, 0.0f);
        m_kEmitter.Angle = 2.0f * Wm3::Mathf::PI;
        m_kEmitter.Speed = 2.0f;
        m_kEmitter.Lifetime = 1.5f;
        // The system is given the address of the emitter, so a later change of Rate takes effect
        // in the next frames. For the same reason a Dust must not be copied or moved.
        m_pkSystem->AddEmitter(&m_kEmitter);
    }
    // Runs from dFrom to dTo at 60 frames a second.
    void Run(double dFrom, double dTo)
    {
        // The small addition keeps the last frame from being lost to rounding as the steps of 1/60
        // add up.
        for (double t = dFrom; t <= dTo + 1e-9; t += 1.0 / 60.0)
            m_spkParticles->UpdateGS(t);
    }

    GroundPlane m_kGround{0.0f};
    Wm3::Pointer<Wm3::Particles> m_spkParticles;
    Wm3::ParticleSystem* m_pkSystem;
    Wm3::PointEmitter m_kEmitter;
};

}  // namespace

TEST(ParticleSystem, EmittedDustFallsOntoTheGroundFadesAndGoes)
{
    Dust kDust(200);
    kDust.m_kEmitter.Rate = 60.0f;
    kDust.Run(0.0, 1.0);
    const Wm3::Particles& rkParticles = *kDust.m_spkParticles;
    // 60 a second for one second, and none has reached the lifetime of 1.5 yet. The margin of 2
    // allows for the first and last frame.
    EXPECT_NEAR(rkParticles.ActiveQuantity, 60, 2);
    // Starts one frame later, as the frame at 1.0 has already run. It ends at 1.4, before the
    // oldest particle's lifetime is over, so each alpha must still be above 0.
    kDust.Run(1.0 + 1.0 / 60.0, 1.4);
    int iOnGround = 0;
    for (int i = 0; i < rkParticles.ActiveQuantity; ++i)
    {
        EXPECT_GE(rkParticles.Positions[static_cast<size_t>(i)].Y(), 0.0f);
        iOnGround += rkParticles.Positions[static_cast<size_t>(i)].Y() < 0.05f ? 1 : 0;
        const float fAlpha = rkParticles.GetEffect()->Colors[static_cast<size_t>(i)].A();
        EXPECT_TRUE(fAlpha > 0.0f && fAlpha <= 1.0f);
    }
    EXPECT_GT(iOnGround, 10) << "falling at 20 m/s^2 from 3 m, the first have landed";
    // The emitter stops: after a lifetime every particle is gone.
    kDust.m_kEmitter.Rate = 0.0f;
    // The last particles left at about 1.4 and live for 1.5, so they are gone by 2.9, just before
    // the end of this run.
    kDust.Run(1.4 + 1.0 / 60.0, 3.0);
    EXPECT_EQ(rkParticles.ActiveQuantity, 0);
}

TEST(ParticleSystem, EmitsNoMoreThanItHasPlacesAndNothingAtRateZero)
{
    Dust kFull(50);
    // Half a second at this rate asks for 500 particles, and none dies in that time to free a
    // place.
    kFull.m_kEmitter.Rate = 1000.0f;
    kFull.Run(0.0, 0.5);
    EXPECT_EQ(kFull.m_spkParticles->ActiveQuantity, 50);
    Dust kIdle(50);
    // Rate was not set here, so this also shows that an emitter is idle by default.
    kIdle.Run(0.0, 0.5);
    EXPECT_EQ(kIdle.m_spkParticles->ActiveQuantity, 0);
    kIdle.m_pkSystem->RemoveEmitter(&kIdle.m_kEmitter);
    EXPECT_EQ(kIdle.m_pkSystem->GetEmitterQuantity(), 0);
}

TEST(ParticleForces, PullDragAndWindActAsTheirFieldsSay)
{
    const Wm3::Vector3d kAtRest(0.0, 0.0, 0.0), kMoving(3.0, 0.0, -4.0);
    const Wm3::GravityForce kGravity(Wm3::Vector3d(0.0, -5.0, 0.0), 20.0);
    // The vector gives only the direction: its length of 5 does not multiply the strength of 20.
    EXPECT_EQ(kGravity.Acceleration(kMoving, 1.0), Wm3::Vector3d(0.0, -20.0, 0.0));
    const Wm3::DragForce kDrag(0.8, 1.0, Wm3::Vector3d(0.0, 0.0, 0.0));
    const Wm3::Vector3d kDragged = kDrag.Acceleration(kMoving, 1.0);
    // The speed of (3, 0, -4) is 5, so the drag is 0.8 + 1.0 * 5 = 5.8 times the velocity,
    // pointing against it: (-17.4, 0, 23.2). Adding the opposite must leave nothing.
    EXPECT_NEAR((kDragged + kMoving * (0.8 + 5.0)).Length(), 0.0, 1e-12);
    EXPECT_EQ(kDrag.Acceleration(kAtRest, 1.0), kAtRest);
    // Wind across the up axis: level, toward its heading, stronger in gusts.
    const Wm3::WindForce kWind(Wm3::Vector3d(0.0, -1.0, 0.0), 0.6 * Wm3::Mathd::PI, 0.1, 3.5, 1.0, 1.0, 0.0);
    const Wm3::Vector3d kCalm = kWind.Acceleration(kAtRest, 0.0);
    // A quarter of 3.5 is 0.875, where a sine of that period peaks; the wind is then twice its
    // calm strength of 0.1.
    const Wm3::Vector3d kGust = kWind.Acceleration(kAtRest, 3.5 / 4.0);
    EXPECT_NEAR(kCalm.Y(), 0.0, 1e-12);
    EXPECT_NEAR(kCalm.Length(), 0.1, 1e-12);
    EXPECT_NEAR(kGust.Length(), 0.2, 1e-12);
}
