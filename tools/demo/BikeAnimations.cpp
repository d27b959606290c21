/*
 * Samples small pose functions into keyframe animations and adds each one to the demo files under
 * its own name. BikeSpecs and RiderSpecs only describe the animations: name, duration, number of
 * keys and, for each moving bone, a function from the fraction 0 to 1 to a pose. AddBikeAnimations
 * goes through both lists, and Build evaluates the functions and turns the poses into keys. The
 * functions run only after the lists have been returned, so they must hold copies of what they
 * use.
 */
#include "tools/demo/BikeAnimations.h"

#include <functional>
#include <string>
#include <vector>

#include "platform/wm3/animation/Animation.h"
#include "platform/wm3/math/Math.h"
#include "platform/wm3/object/Pointer.h"
#include "tools/demo/Skeletons.h"

namespace {

using Wm3::Vector3f;

constexpr float kPi = Wm3::Mathf::PI;
// One crank turn, the period of everything played at the pedal phase.
constexpr float kCrankTurn = 1.0f;

const Vector3f kSideAxis(1.0f, 0.0f, 0.0f);
const Vector3f kUpAxis(0.0f, 1.0f, 0.0f);
const Vector3f kForwardAxis(0.0f, 0.0f, 1.0f);

// A bone's pose at a fraction u of the animation: a rotation about a unit
// axis and an offset from the bone's rest position.
struct Pose
{
    // Must have length 1, or the quaternion that Build makes from it is no pure rotation.
    Vector3f m_kAxis;
    float m_fAngle;
    Vector3f m_kOffset;
};

struct TrackSpec
{
    const char* m_acBone;
    std::function<Pose(float fU)> m_oPose;
};

struct AnimationSpec
{
    std::string m_kName;
    float m_fDuration;
    // At least 2, as Build divides by m_iKeys - 1.
    int m_iKeys;
    std::vector<TrackSpec> m_kTracks;
};

// A sine of fCycles periods over the animation. fShift counts in periods, not radians: at fU =
// 0.25 one cycle gives 1, and with a shift of 0.5 it gives -1. Whole numbers of cycles end on the
// value they started with, so that the animation can repeat without a jump.
float Wave(float fU, float fCycles, float fShift = 0.0f)
{
    return Wm3::Mathf::Sin(2.0f * kPi * (fCycles * fU + fShift));
}

Pose Turn(const Vector3f& rkAxis, float fAngle, const Vector3f& rkOffset = Vector3f())
{
    return Pose{rkAxis, fAngle, rkOffset};
}

// The rotation by the vector (fAboutX, 0, fAboutZ): about its direction by
// its length.
Pose Tilt(float fAboutX, float fAboutZ, const Vector3f& rkOffset = Vector3f())
{
    const float fAngle = Wm3::Mathf::Sqrt(fAboutX * fAboutX + fAboutZ * fAboutZ);
    // A zero vector has no direction to divide out, and without a rotation one unit axis is as
    // good as another. Otherwise (0.3, 0.4) gives the angle 0.5 about the axis (0.6, 0, 0.8).
    if (fAngle == 0.0f)
        return Pose{kSideAxis, 0.0f, rkOffset};
    return Pose{Vector3f(fAboutX / fAngle, 0.0f, fAboutZ / fAngle), fAngle, rkOffset};
}

// The animation is returned as a bare new object; the caller has to put it into a Pointer.
Wm3::Animation* Build(const AnimationSpec& rkSpec)
{
    auto* pkAnimation = new Wm3::Animation(rkSpec.m_fDuration);
    pkAnimation->SetName(rkSpec.m_kName.c_str());
    for (const TrackSpec& rkTrack : rkSpec.m_kTracks)
    {
        const Vector3f kRest = GetRestPosition(rkTrack.m_acBone);
        std::vector<Wm3::Animation::Key> kKeys;
        for (int k = 0; k < rkSpec.m_iKeys; ++k)
        {
            // Runs from 0 to 1 with both ends included: 9 keys lie 0.125 apart, and the last falls
            // on the full duration.
            const float fU = static_cast<float>(k) / static_cast<float>(rkSpec.m_iKeys - 1);
            const Pose kPose = rkTrack.m_oPose(fU);
            // A unit quaternion holds the cosine of half the angle and the axis times the sine of
            // half the angle.
            const float fHalf = 0.5f * kPose.m_fAngle;
            const Vector3f kImaginary = kPose.m_kAxis * Wm3::Mathf::Sin(fHalf);
            kKeys.push_back(Wm3::Animation::Key{
                fU * rkSpec.m_fDuration,
                Wm3::Quaternionf(Wm3::Mathf::Cos(fHalf), kImaginary.X(), kImaginary.Y(), kImaginary.Z()),
                kRest + kPose.m_kOffset});
        }
        pkAnimation->AddTrack(rkTrack.m_acBone, std::move(kKeys));
    }
    return pkAnimation;
}

std::vector<AnimationSpec> BikeSpecs()
{
    // Full turns get nine keys, 45 degrees apart, because the first and last keys alone would show
    // the same orientation and no turn between them. The suspension offsets grow evenly with u, so
    // their two end positions describe them.
    std::vector<AnimationSpec> kSpecs{
        {"ani_bike_crank", kCrankTurn, 9, {{"bike_crank", [](float u) { return Turn(kSideAxis, -2.0f * kPi * u); }}}},
        {"ani_bike_sus1", 1.0f, 2,
         {{"bike_front_wheel", [](float u) { return Turn(kSideAxis, 0.0f, Vector3f(0.0f, 0.1f * u, 0.02f * u)); }}}},
        {"ani_bike_sus2", 1.0f, 2,
         {{"bike_bottom_2", [](float u) { return Turn(kSideAxis, 0.0f, Vector3f(0.0f, 0.12f * u, 0.0f)); }}}},
        {"ani_bike_leftright", kCrankTurn, 9,
         {{"bike", [](float u) { return Turn(kForwardAxis, 0.05f * Wave(u, 1.0f)); }}}},
        {"ani_bike_menu", 6.0f, 9, {{"bike", [](float u) { return Turn(kUpAxis, 2.0f * kPi * u); }}}},
    };
    // Left, straight, right.
    const float afSteer[3] = {0.4f, 0.0f, -0.4f};
    for (int i = 0; i < 3; ++i)
    {
        // Copied into the function, which outlives this pass of the loop. The pose ignores the
        // fraction, so both keys are equal and the fork holds still.
        const float fAngle = afSteer[i];
        kSpecs.push_back({"ani_bike_steer" + std::to_string(i + 1), 1.0f, 2,
                          {{"bike_fork", [fAngle](float) { return Turn(kUpAxis, fAngle); }}}});
    }
    return kSpecs;
}

std::vector<AnimationSpec> RiderSpecs()
{
    struct Stance
    {
        const char* m_acName;
        Vector3f m_kHips;
        float m_fBend;
    };
    // Standing up, seated, leaning back.
    const Stance akStance[3] = {{"up", Vector3f(0.0f, 0.15f, 0.05f), 0.35f},
                                {"down", Vector3f(0.0f, 0.0f, 0.0f), 0.15f},
                                {"back", Vector3f(0.0f, -0.05f, -0.15f), -0.1f}};
    std::vector<AnimationSpec> kSpecs;
    for (const Stance& rkStance : akStance)
    {
        // Leaning left, centred, right.
        for (int i = 0; i < 3; ++i)
        {
            // 1, 0 and -1 for the names ending in 1, 2 and 3; it scales both the shift of the hips
            // and the tilt of the spine.
            const float fLean = 1.0f - static_cast<float>(i);
            // The functions below capture this copy, since akStance is gone by the time Build
            // calls them.
            const Stance kStance = rkStance;
            // For "up1" the hips move by (0.06, 0.15, 0.05) and the spine tilts by (0.35, 0.2),
            // about 0.4 radians in all. The legs run half a cycle apart: at a quarter of the turn
            // the left is at 0.5 and the right at -0.5.
            kSpecs.push_back(
                {std::string("ani_biker_") + rkStance.m_acName + std::to_string(i + 1), kCrankTurn, 9,
                 {{"bkn_c",
                   [kStance, fLean](float) { return Tilt(0.0f, 0.0f, kStance.m_kHips + Vector3f(0.06f * fLean, 0, 0)); }},
                  {"bkn_spine", [kStance, fLean](float) { return Tilt(kStance.m_fBend, 0.2f * fLean); }},
                  {"bkn_leg_l", [](float u) { return Turn(kSideAxis, 0.5f * Wave(u, 1.0f)); }},
                  {"bkn_leg_r", [](float u) { return Turn(kSideAxis, 0.5f * Wave(u, 1.0f, 0.5f)); }}}});
        }
    }
    kSpecs.push_back({"ani_biker_menu", 6.0f, 13,
                      {{"bkn_head", [](float u) { return Turn(kUpAxis, 0.3f * Wave(u, 1.0f)); }},
                       {"bkn_arm_r", [](float u) { return Turn(kSideAxis, 0.2f * Wave(u, 2.0f)); }}}});
    // Nine keys over two arm waves are a quarter wave apart, so they hit each peak and each zero.
    // The arms get opposite signs to mirror each other.
    kSpecs.push_back({"ani_biker_crash1", 1.0f, 9,
                      {{"bkn_c", [](float u) { return Turn(kSideAxis, 2.0f * kPi * u); }},
                       {"bkn_arm_l", [](float u) { return Turn(kForwardAxis, 1.2f * Wave(u, 2.0f)); }},
                       {"bkn_arm_r", [](float u) { return Turn(kForwardAxis, -1.2f * Wave(u, 2.0f)); }}}});
    // A fixed pose, a quarter turn with the body 0.75 lower, so two equal keys are enough.
    kSpecs.push_back({"ani_biker_crash2", 0.5f, 2,
                      {{"bkn_c", [](float) { return Turn(kSideAxis, -0.5f * kPi, Vector3f(0.0f, -0.75f, 0.0f)); }},
                       {"bkn_arm_l", [](float) { return Turn(kForwardAxis, 1.2f); }},
                       {"bkn_arm_r", [](float) { return Turn(kForwardAxis, -1.2f); }}}});
    return kSpecs;
}

}  // namespace

bool AddBikeAnimations(DemoFiles& rkFiles)
{
    for (const std::vector<AnimationSpec>& rkSpecs : {BikeSpecs(), RiderSpecs()})
    {
        for (const AnimationSpec& rkSpec : rkSpecs)
        {
            const Wm3::Pointer<Wm3::Animation> spkAnimation = Build(rkSpec);
            // The first file that can't be added ends the whole run with false; files added before
            // it are not taken back here.
            if (!rkFiles.AddObjects("scene/" + rkSpec.m_kName, {spkAnimation}))
                return false;
        }
    }
    return true;
}
