/*
 * Poses a bike and its rider and drives their sounds from the physics state. TakeStep records what
 * the sounds need from the latest physics step in m_kInput; Update then runs once per frame, first
 * placing the scene node between the two ends of the step and weighting the animations, then
 * choosing, pitching and fading the channels. The bones and mixers come from the node given to the
 * constructor, the sound nodes from the object passed to SetObject, which also starts the
 * animations that the pose code later steers. Missing bones, mixers or channels are skipped.
 */
#include "bx/race/BikeController.h"

#include <algorithm>
#include <cmath>

#include "bx/physics/BikeP.h"
#include "bx/physics/BikeWheelP.h"
#include "bx/physics/Slerp.h"
#include "bx/physics/collision/PhysMaterial.h"
#include "platform/wm3/math/Quaternion.h"
#include "platform/wm3/object/DynamicCast.h"
#include "platform/wm3/object/StringTree.h"

namespace {

// Null when there is no root or when the object of that name is not a T.
template <typename T>
T* FindTyped(Wm3::Spatial* pkRoot, const char* acName)
{
    return pkRoot ? Wm3::DynamicCast<T>(pkRoot->GetObjectByName(acName)) : nullptr;
}

// Works in double and narrows only the result. dF = 0 gives the previous value and 1 the current
// one: from 10 to 12 at 0.25 is 10.5.
float Blend(double dPrevious, double dCurrent, double dF)
{
    return static_cast<float>(dF * dCurrent + (1.0 - dF) * dPrevious);
}

// The first playing animations: index, weight, speed (looped, no offset, no
// fade). Steering and the centre poses run; crank, suspension and rider
// poses stand still and are driven by their start offsets.
struct StartEntry
{
    bool m_bBike;
    int m_iIndex;
    float m_fWeight;
    float m_fSpeed;
};

// The weights start with straight steering and rider pose 4 alone. UpdatePose rewrites the
// steering and rider weights each frame, while the crank, left-right and suspension animations
// keep their weight of 1.
constexpr StartEntry kStarts[] = {
    {true, BikeController::BIKE_STEER_LEFT, 0.0f, 1.0f},  {true, BikeController::BIKE_STEER_CENTRE, 1.0f, 1.0f},
    {true, BikeController::BIKE_STEER_RIGHT, 0.0f, 1.0f}, {true, BikeController::BIKE_CRANK, 1.0f, 0.0f},
    {true, BikeController::BIKE_LEFT_RIGHT, 1.0f, 0.0f},  {true, BikeController::BIKE_FRONT_SUSPENSION, 1.0f, 0.0f},
    {true, BikeController::BIKE_REAR_SUSPENSION, 1.0f, 0.0f}, {false, 3, 0.0f, 0.0f}, {false, 4, 1.0f, 0.0f},
    {false, 5, 0.0f, 0.0f}, {false, 6, 0.0f, 0.0f}, {false, 7, 0.0f, 0.0f}, {false, 8, 0.0f, 0.0f},
    {false, 0, 0.0f, 0.0f}, {false, 1, 0.0f, 0.0f}, {false, 2, 0.0f, 0.0f}};

// Air time above which a landing plays the jump sound, in the units of dTime.
constexpr double kLongJump = 0.5;
// Below this speed the freewheel clicks one by one; from it upwards the click is a loop.
constexpr float kClickSpeed = 4.0f;

}  // namespace

const Wm3::Rtti BikeController::TYPE("Wm3.BikeController", &Wm3::Controller::TYPE);

// In the order of the SOUND_ indices. The first three places also serve as the ground sound kinds
// 0 to 2, which UpdateSounds uses directly as channel indices.
const char* const BikeController::SOUND_NODES[SOUND_QUANTITY] = {
    "ground_offroad_node", "ground_grass_node", "ground_street_node", "crash1_node",
    "crash2_node",         "click_node",        "breakslide_node",    "jump_node"};

// The loaded object has no bike, so TakeStep and Update return early on it.
Wm3::Object* BikeController::Factory(Wm3::Stream& rkStream)
{
    BikeController* pkObject = new BikeController;
    pkObject->Load(rkStream, rkStream.CreateLink(pkObject));
    return pkObject;
}

BikeController::BikeController() : m_pkBike(nullptr)
{
}

BikeController::BikeController(Wm3::Spatial* pkBikeNode, const BikeP* pkBike)
    : m_pkBike(pkBike), m_spkFrontWheelBone(FindTyped<Wm3::Bone>(pkBikeNode, "bike_front_wheel")),
      m_spkRearWheelBone(FindTyped<Wm3::Bone>(pkBikeNode, "bike_back_wheel")),
      m_spkBikeBone(FindTyped<Wm3::Bone>(pkBikeNode, "bike")),
      m_spkRiderBone(FindTyped<Wm3::Bone>(pkBikeNode, "bkn_c")),
      m_spkFrontWheel(FindTyped<Wm3::Spatial>(pkBikeNode, "bike_wheel")),
      m_spkRearWheel(FindTyped<Wm3::Spatial>(pkBikeNode, "bike_wheel_back"))
{
    // Set in the body because the mixers hang on bones found above. A missing bone leaves its
    // mixer null, and the pose code then skips those animations.
    m_spkRiderMixer = m_spkRiderBone ? m_spkRiderBone->GetMixer() : nullptr;
    m_spkBikeMixer = m_spkBikeBone ? m_spkBikeBone->GetMixer() : nullptr;
}

BikeController::~BikeController() = default;

const Wm3::Rtti& BikeController::GetType() const
{
    return TYPE;
}

Sound::Channel3d* BikeController::GetChannel(int i) const
{
    // Accepts any index, -1 included, and gives null for a bad index or a node that was not found.
    // Play, Stop, SetVolume and SetFrequency rely on this to do nothing then.
    return i >= 0 && i < SOUND_QUANTITY && m_aspkSound[i] ? m_aspkSound[i]->GetChannel() : nullptr;
}

void BikeController::Play(int i)
{
    if (Sound::Channel3d* pkChannel = GetChannel(i))
        pkChannel->Play();
}

void BikeController::Stop(int i)
{
    if (Sound::Channel3d* pkChannel = GetChannel(i))
        pkChannel->Stop();
}

void BikeController::SetVolume(int i, float fVolume, float fTime, bool bStop)
{
    if (Sound::Channel3d* pkChannel = GetChannel(i))
        pkChannel->SetVolume(fVolume, fTime, bStop);
}

void BikeController::SetFrequency(int i, int iFrequency)
{
    if (Sound::Channel3d* pkChannel = GetChannel(i))
        pkChannel->SetFrequency(iFrequency, 0.0f);
}

// Zero stands for no mixer or no animation; UpdatePedalPhase tests for it before dividing.
float BikeController::Duration(Wm3::Mixer* pkMixer, int i) const
{
    const Wm3::Animation* pkAnimation = pkMixer ? pkMixer->GetAnimation(i) : nullptr;
    return pkAnimation ? pkAnimation->GetDuration() : 0.0f;
}

void BikeController::SetObject(Wm3::Object* pkObject)
{
    // The base class stores the object first, as UpdatePose gets it back through GetObject. An
    // object that is not a Spatial, or null, leaves the sounds and animations untouched.
    Wm3::Controller::SetObject(pkObject);
    Wm3::Spatial* pkNode = Wm3::DynamicCast<Wm3::Spatial>(pkObject);
    if (!pkNode)
        return;
    for (int i = 0; i < SOUND_QUANTITY; ++i)
        m_aspkSound[i] = FindTyped<Sound::SoundNode>(pkNode, SOUND_NODES[i]);
    for (int i : {SOUND_OFFROAD, SOUND_GRASS, SOUND_STREET, SOUND_JUMP})
        SetVolume(i, m_fSoundLevel);
    // Grass starts as a single shot because a short hop plays it on landing; UpdateSounds makes it
    // loop when it becomes the ground sound.
    if (Sound::Channel3d* pkGrass = GetChannel(SOUND_GRASS))
        pkGrass->SetLooped(false);
    if (Sound::Channel3d* pkClick = GetChannel(SOUND_CLICK))
        pkClick->SetLooped(false);
    SetVolume(SOUND_CLICK, 0.2f * m_fSoundLevel);
    for (const StartEntry& rkStart : kStarts)
    {
        Wm3::Mixer* pkMixer = rkStart.m_bBike ? m_spkBikeMixer : m_spkRiderMixer;
        if (pkMixer)
            pkMixer->StartAnimation(rkStart.m_iIndex, true, rkStart.m_fWeight, 0.0f, rkStart.m_fSpeed, 0.0f);
    }
}

// Each call overwrites the record, so with several steps between two frames the sounds follow the
// last one.
void BikeController::TakeStep(double dTime, double dDt)
{
    if (!m_pkBike)
        return;
    StepInput& rkIn = m_kInput;
    const Wm3::Vector3d kVelocity = m_pkBike->GetVelocity();
    rkIn.m_kVelocity = Wm3::Vector3f(static_cast<float>(kVelocity.X()), static_cast<float>(kVelocity.Y()),
                                     static_cast<float>(kVelocity.Z()));
    rkIn.m_fSpeed = static_cast<float>(kVelocity.Length());
    rkIn.m_dDt = dDt;
    // Update reads a time of 0 as no step taken yet.
    rkIn.m_dTime = dTime;
    const BikeWheelP* apkWheel[2] = {m_pkBike->GetFrontWheel(), m_pkBike->GetRearWheel()};
    // Cleared first, because the loop adds up both wheels: one wheel on the ground is enough.
    rkIn.m_bWheelDown = false;
    for (int i = 0; i < 2; ++i)
    {
        const bool bHit = apkWheel[i] && apkWheel[i]->IsHit();
        const PhysMaterial* pkMaterial = bHit ? apkWheel[i]->GetMaterial() : nullptr;
        // -1 stands for a wheel in the air or a hit without a material.
        rkIn.m_aiGroundSound[i] = pkMaterial ? pkMaterial->GetGroundSoundKind() : -1;
        rkIn.m_bWheelDown = rkIn.m_bWheelDown || bHit;
    }
    rkIn.m_fRearSidewaysSpeed = apkWheel[1] ? static_cast<float>(apkWheel[1]->GetLateralSpeed()) : 0.0f;
    rkIn.m_bBrake = m_pkBike->GetPedalInput() == -1;
    // Braking is a pedal input of -1, so it counts as not pedalling too and lets the freewheel
    // click.
    rkIn.m_bNotPedalling = m_pkBike->GetPedalInput() < 1;
    rkIn.m_bCrashed = m_pkBike->IsCrashed();
}

bool BikeController::Update(double dTime)
{
    // A controller without a bike (as loaded from a stream) or before the
    // first step leaves everything as it is.
    if (!m_pkBike || m_kInput.m_dTime == 0.0)
        return true;
    if (!Wm3::Controller::Update(dTime))
        return false;
    // The pose goes first because the click count in UpdateSounds needs the m_fRearSpin it sets.
    UpdatePose(dTime);
    UpdateSounds(dTime);
    return true;
}

// Keeps m_fPedalPhase, a time within the crank animation, between 0 and its duration fD0. A rate
// of 0 means no pedalling: the crank then drifts back to phase 0 and rests there.
void BikeController::UpdatePedalPhase(double dTime, double dPedalRate)
{
    const float fD0 = Duration(m_spkBikeMixer, BIKE_CRANK);
    if (!(fD0 > 0.0f))
    {
        m_fPedalPhase = 0.0f;
        return;
    }
    // Without pedalling the target pulls backwards, harder the further round the crank is: halfway
    // it is -1.2, near 0 still -0.2, so the phase does reach 0.
    const double dTarget = dPedalRate != 0.0 ? dPedalRate : m_fPedalPhase * -2.0 / fD0 - 0.2;
    // Smoothed per call: from rest with a target of 2 the rate goes 0.2, 0.38, 0.54.
    m_fPedalRate = static_cast<float>(0.9 * m_fPedalRate + 0.1 * dTarget);
    // A crank at rest at exactly 0 stays there, whatever rate is left over.
    if (dPedalRate != 0.0 || m_fPedalPhase != 0.0f)
        m_fPedalPhase += static_cast<float>(m_fPedalRate * (dTime - m_dLastUpdateTime));
    if (m_fPedalPhase > fD0)
    {
        if (dPedalRate == 0.0)
            m_fPedalPhase = 0.0f;
        // With a duration of 2, a phase of 2.3 wraps to 0.3. A phase just set to 0 is unchanged.
        m_fPedalPhase -= std::floor(m_fPedalPhase / fD0) * fD0;
    }
    else if (m_fPedalPhase < 0.0f)
    {
        // Wraps upwards for backward pedalling: with a duration of 2, both -0.3 and -2.3 become
        // 1.7.
        if (dPedalRate != 0.0)
            m_fPedalPhase -= std::ceil(m_fPedalPhase / fD0) * fD0 - fD0;
        else
            m_fPedalPhase = 0.0f;
    }
}

void BikeController::UpdatePose(double dTime)
{
    // On the first frame this makes the elapsed time 0 instead of the whole clock.
    if (m_dLastUpdateTime == 0.0)
        m_dLastUpdateTime = dTime;
    const float fDF = static_cast<float>(dTime - m_dLastUpdateTime);

    BikePState kState;
    m_pkBike->GetState(kState);
    const double dT = kState.m_dTime != 0.0 ? kState.m_dTime : dTime;
    // With no wheel down the rate counts as 0, so the crank returns to rest in the air.
    const double dPedalRate = kState.m_bWheelDown ? kState.m_dPedalRate : 0.0;
    const double dCharge = kState.m_dJumpCharge;
    if (dCharge != 0.0 && dCharge > m_dLargestCharge)
        m_dLargestCharge = dCharge;

    // How far the frame lies into the physics step: a step at 10.00 of length 0.02 and a frame at
    // 10.005 give 0.25. Clamping means a late frame holds the end of the step instead of running
    // past it.
    const double dF = kState.m_dDt > 0.0 ? std::clamp((dTime - dT) / kState.m_dDt, 0.0, 1.0) : 1.0;
    const float fF = static_cast<float>(dF);

    const double dSpeed = m_pkBike->GetVelocity().Length();
    // The blend runs from 1, down, to 0, back, and takes one unit of time for the full way.
    // Braking above speed 10 or charging a jump leans the rider back.
    if ((kState.m_iPedalInput == -1 && dSpeed > 10.0) || dCharge > 0.0)
        m_fDownBackBlend -= fDF;
    else
        m_fDownBackBlend += fDF;
    m_fDownBackBlend = std::clamp(m_fDownBackBlend, 0.0f, 1.0f);

    const float fW = 1.0f - fF;
    const Wm3::Vector3f kP = kState.m_kPosition * fW + kState.m_kNextPosition * fF;
    // The two steering values are the start and end of the step, whereas in the arrays below index
    // 0 is the front wheel and 1 the rear.
    const float fS = Blend(kState.m_adSteeringSine[0], kState.m_adSteeringSine[1], dF);
    const float fCf = Blend(kState.m_adPreviousCompression[0], kState.m_adCompression[0], dF);
    const float fCr = Blend(kState.m_adPreviousCompression[1], kState.m_adCompression[1], dF);
    const float fA = Blend(kState.m_adPreviousSpinAngle[0], kState.m_adSpinAngle[0], dF);
    m_fRearSpin = Blend(kState.m_adPreviousSpinAngle[1], kState.m_adSpinAngle[1], dF);
    float fN2 = Blend(kState.m_adPreviousNoise[0], kState.m_adNoise[0], dF);
    float fN1 = Blend(kState.m_adPreviousNoise[1], kState.m_adNoise[1], dF);

    UpdatePedalPhase(dTime, dPedalRate);

    // Compression plus noise stays within 0 .. 1, so the suspension offsets
    // stay within their animations.
    fN2 = std::clamp(fN2, -fCf, 1.0f - fCf);
    // With a compression of 0.9, a noise of 0.3 is cut to 0.1.
    fN1 = std::clamp(fN1, -fCr, 1.0f - fCr);

    Wm3::Mixer* pkBikeMixer = m_spkBikeMixer;
    Wm3::Mixer* pkRiderMixer = m_spkRiderMixer;
    const float fD4 = Duration(pkBikeMixer, BIKE_FRONT_SUSPENSION);
    const float fD5 = Duration(pkBikeMixer, BIKE_REAR_SUSPENSION);
    if (pkBikeMixer)
    {
        // The noise is left out for now, so that the wheel line measured below follows the smooth
        // compression only.
        pkBikeMixer->SetStartOffset(BIKE_REAR_SUSPENSION, fD5 * fCr);
        pkBikeMixer->SetStartOffset(BIKE_FRONT_SUSPENSION, fD4 * fCf);
    }

    const Wm3::Quaternionf kQ0 = Wm3::Quaternionf::FromRotationMatrix(kState.m_kStartOrientation);
    const Wm3::Quaternionf kQ1 = Wm3::Quaternionf::FromRotationMatrix(kState.m_kEndOrientation);
    // Blending as quaternions keeps the result a pure rotation, which a blend of the matrix
    // elements would not.
    const Wm3::Matrix3f kR = Slerp(kQ0, kQ1, fF).ToRotationMatrix();
    Wm3::Spatial* pkNode = Wm3::DynamicCast<Wm3::Spatial>(GetObject());
    if (pkNode)
    {
        pkNode->World.SetTranslate(kP);
        pkNode->World.SetRotate(kR);
        // Marks the world transform as final, so the scene update does not recompute it from the
        // parent.
        pkNode->WorldIsCurrent = true;
    }

    // The three steering weights add up to 1: a sine of -0.3 gives 0.3, 0.7 and 0.
    const float fL = fS < 0.0f ? -fS : 0.0f;
    const float fC = fS < 0.0f ? 1.0f + fS : 1.0f - fS;
    const float fQ = fS < 0.0f ? 0.0f : fS;

    // After a jump is released the stored charge drains at the rate at which the up pose gains
    // weight, so a charge of 0.5 lifts the weight by about 0.5. Once it is used up, the weight
    // rises slowly in the air and falls on the ground or during a new charge.
    if (m_dLargestCharge > 0.0 && dCharge == 0.0)
    {
        m_fPoseWeight += 6.0f * fDF;
        m_dLargestCharge = std::max(m_dLargestCharge - 6.0f * fDF, 0.0);
    }
    else if (dCharge == 0.0 && !m_kInput.m_bWheelDown)
        m_fPoseWeight += fDF;
    else
        m_fPoseWeight -= 3.2f * fDF;
    m_fPoseWeight = std::clamp(m_fPoseWeight, 0.0f, 1.0f);

    const float fUp = m_fPoseWeight;
    // Up, down and back add up to 1, and so do the three side weights, so the nine products set
    // below also total 1. A pose weight of 0.5 with a blend of 1 gives 0.5, 0.5 and 0.
    const float fDown = (1.0f - m_fPoseWeight) * m_fDownBackBlend;
    const float fBack = (1.0f - m_fPoseWeight) * (1.0f - m_fDownBackBlend);
    const float afSide[3] = {fL, fC, fQ};
    if (pkBikeMixer)
    {
        pkBikeMixer->SetStartOffset(BIKE_CRANK, m_fPedalPhase);
        pkBikeMixer->SetStartOffset(BIKE_LEFT_RIGHT, m_fPedalPhase);
        // Relies on left, centre and right having consecutive indices, as does the rider loop
        // below.
        for (int i = 0; i < 3; ++i)
            pkBikeMixer->SetWeight(BIKE_STEER_LEFT + i, afSide[i]);
    }
    if (pkRiderMixer)
    {
        // All nine poses share the crank's phase, so the rider stays in step with the pedals in
        // any mix.
        for (int i = 0; i < 9; ++i)
            pkRiderMixer->SetStartOffset(i, m_fPedalPhase);
        for (int i = 0; i < 3; ++i)
        {
            pkRiderMixer->SetWeight(RIDER_UP + i, fUp * afSide[i]);
            pkRiderMixer->SetWeight(RIDER_DOWN + i, fDown * afSide[i]);
            pkRiderMixer->SetWeight(RIDER_BACK + i, fBack * afSide[i]);
        }
    }

    m_dLastApplicationTime = dTime;
    if (pkNode && m_spkBikeBone)
    {
        // Brings the bones' world transforms up to the new pose; the wheel positions read below
        // would otherwise be those of an earlier one.
        m_spkBikeBone->UpdateGS(dTime, true);
        // Lay the bike so that the line between the wheel bones runs along
        // its forward axis: M3 is the wheel line's frame, its transpose
        // takes the frame back to the body's axes.
        if (m_spkFrontWheelBone && m_spkRearWheelBone)
        {
            const Wm3::Vector3f kFront =
                m_spkFrontWheelBone->World.GetTranslate() + kR.GetColumn(1) * 0.05f;
            const Wm3::Vector3f kRear = m_spkRearWheelBone->World.GetTranslate();
            Wm3::Vector3f kE = kR.GetColumn(0);
            const Wm3::Vector3f kD = kFront - kRear;
            // Dropping the part along the bike's x axis limits the correction to a pitch about
            // that axis. The wheel bones must therefore lie apart across it.
            Wm3::Vector3f kLine = kD - kE * kD.Dot(kE);
            kLine.Normalize();
            Wm3::Vector3f kN = kLine.Cross(kE);
            kN.Normalize();
            kE.Normalize();
            const Wm3::Matrix3f kM3(kE, kN, kLine);
            // If the wheel line already runs along the bike's z axis, M3 equals kR and the product
            // is kR again. If the line is pitched by 3 degrees, the body turns 3 degrees the other
            // way.
            const Wm3::Matrix3f kCorrected = kR * kM3.Transpose() * kR;
            const Wm3::Vector3f kMid = (kFront + kRear) * (1.0f / 2.0f);
            // The gap from the middle of the wheels to the blended position shifts the node,
            // without its sideways part, so the bike does not slip to the side. A fixed lift of
            // 0.37 along the bike's own y axis follows.
            const Wm3::Vector3f kG = kP - kMid;
            const Wm3::Vector3f kE2 = kCorrected.GetColumn(0);
            const Wm3::Vector3f kG2 = kG - kE2 * kG.Dot(kE2);
            const Wm3::Vector3f kP2 = kP + kG2 + kCorrected * Wm3::Vector3f(0.0f, 0.37f, 0.0f);
            pkNode->World.SetTranslate(kP2);
            pkNode->World.SetRotate(kCorrected);
            // A second update is needed because the node has moved since the bones were computed.
            m_spkBikeBone->UpdateGS(dTime, true);
        }
    }

    if (pkBikeMixer)
    {
        // The noise comes in only now, after the wheel line was measured, so it shakes the
        // suspension without tilting the body.
        pkBikeMixer->SetStartOffset(BIKE_REAR_SUSPENSION, fD5 * (fCr + fN1));
        pkBikeMixer->SetStartOffset(BIKE_FRONT_SUSPENSION, fD4 * (fCf + fN2));
    }

    const Wm3::Vector3f kAxis(1.0f, 0.0f, 0.0f);
    // Set on the local transform, so the spin adds to whatever the parent bone does.
    if (m_spkFrontWheel)
        m_spkFrontWheel->Local.SetRotate(Wm3::Matrix3f::FromAxisAngle(kAxis, -fA));
    if (m_spkRearWheel)
        m_spkRearWheel->Local.SetRotate(Wm3::Matrix3f::FromAxisAngle(kAxis, -m_fRearSpin));

    // Comes last, since the elapsed time here and in UpdatePedalPhase is counted from the previous
    // frame.
    m_dLastUpdateTime = dTime;
}

void BikeController::UpdateSounds(double dTime)
{
    StepInput& rkIn = m_kInput;
    for (int i : {SOUND_OFFROAD, SOUND_GRASS, SOUND_STREET, SOUND_JUMP, SOUND_BRAKE_SLIDE, SOUND_CLICK, SOUND_CRASH1,
                  SOUND_CRASH2})
    {
        if (Sound::Channel3d* pkChannel = GetChannel(i))
            pkChannel->Update(pkChannel->GetPosition(), pkChannel->GetOrientation(), rkIn.m_kVelocity);
    }

    const float fSpeed = rkIn.m_fSpeed;
    if (!rkIn.m_bCrashed)
    {
        // A landing after a long jump, or a short hop that sounds like grass.
        if (!m_bPreviousWheelDown && rkIn.m_bWheelDown)
        {
            // The last time a wheel was down gives the air time: down at 12.0 and landing at 12.6
            // is a jump, landing at 12.3 a hop.
            const int iLanding = dTime - m_dLastWheelDownTime > kLongJump ? SOUND_JUMP : SOUND_GRASS;
            SetVolume(iLanding, m_fSoundLevel);
            Play(iLanding);
        }
        // Must follow the landing test, which would otherwise see no air time at all.
        if (rkIn.m_bWheelDown)
            m_dLastWheelDownTime = dTime;
        m_bPreviousWheelDown = rkIn.m_bWheelDown;

        // A wheel on ground over a wall or nothing sounds like off-road.
        int iKind = rkIn.m_aiGroundSound[0];
        // In the air the kind is -1, which fades the ground sound out below. On the ground the
        // front wheel alone decides, so riding on the rear wheel sounds like off-road.
        if (!rkIn.m_bWheelDown)
            iKind = -1;
        else if (iKind == -1)
            iKind = 0;
        rkIn.m_aiGroundSound[0] = iKind;

        if (iKind != m_iGroundSound)
        {
            if (m_iGroundSound >= 0 && m_iGroundSound < 3)
            {
                // Fades to silence over 0.2 and then stops the channel.
                SetVolume(m_iGroundSound, 0.0f, 0.2f, true);
                // The slide sound runs only alongside off-road; it starts and stops with it, and
                // its volume is set further down.
                if (m_iGroundSound == SOUND_OFFROAD)
                    Stop(SOUND_BRAKE_SLIDE);
            }
            if (iKind >= 0 && iKind < 3)
            {
                if (Sound::Channel3d* pkChannel = GetChannel(iKind))
                    pkChannel->SetLooped(true);
                Play(iKind);
                if (iKind == SOUND_OFFROAD)
                    Play(SOUND_BRAKE_SLIDE);
            }
            m_iGroundSound = iKind;
        }

        if (m_iGroundSound >= 0 && m_iGroundSound < 3)
        {
            // Pitch rises with speed: 12 gives 42000. The volume is full from speed 5 and half at
            // 2.5.
            SetFrequency(m_iGroundSound, static_cast<int>(std::trunc(fSpeed * 1000.0 + 30000.0)));
            SetVolume(m_iGroundSound, std::min(fSpeed / 5.0f, 1.0f) * m_fSoundLevel);
            if (m_iGroundSound == SOUND_OFFROAD)
            {
                // Sums the sideways speeds of this frame and the last: 0.01 in both gives 0.4, and
                // 0.5 is the cap. Braking replaces this with the speed itself, so the slide is at
                // full volume from speed 1.
                float fSlide = std::min((m_fPreviousSideways + rkIn.m_fRearSidewaysSpeed) * 20.0f, 0.5f);
                if (rkIn.m_bBrake)
                    fSlide = fSpeed;
                SetVolume(SOUND_BRAKE_SLIDE, std::min(fSlide, 1.0f) * m_fSoundLevel);
            }
        }

        Sound::Channel3d* pkClick = GetChannel(SOUND_CLICK);
        if (rkIn.m_bNotPedalling && pkClick)
        {
            pkClick->SetVolume(0.2f * m_fSoundLevel, 0.0f, false);
            if (fSpeed < kClickSpeed)
            {
                // Runs only on entering the slow range, to end the loop and set a fixed pitch for
                // single clicks.
                if (!m_bPreviousNotPedalling || m_fPreviousSpeed >= kClickSpeed)
                {
                    pkClick->SetLooped(false);
                    pkClick->Stop();
                    pkClick->SetFrequency(32100, 0.0f);
                }
                // One click per unit of rear-wheel angle.
                m_fClickAccumulator += m_fRearSpin - m_fPreviousRearSpin;
                m_fPreviousRearSpin = m_fRearSpin;
                // The remainder carries over: 1.2 plays a click and leaves 0.2.
                // m_fPreviousRearSpin is updated only in this branch, so the first slow frame
                // after a fast ride can add a large angle; that gives one click and the rest is
                // dropped.
                if (m_fClickAccumulator > 1.0f)
                {
                    pkClick->Play();
                    m_fClickAccumulator -= 1.0f;
                    if (m_fClickAccumulator > 1.0f)
                        m_fClickAccumulator = 0.0f;
                }
            }
            else
            {
                // Starts the loop only on entering the fast range, as calling Play each frame
                // would restart it.
                if (!m_bPreviousNotPedalling || m_fPreviousSpeed < kClickSpeed)
                {
                    pkClick->SetLooped(true);
                    pkClick->Play();
                }
                pkClick->SetFrequency(static_cast<int>(std::trunc(fSpeed * 2000.0 + 17000.0)), 0.0f);
            }
        }
        else if (m_bPreviousNotPedalling)
            Stop(SOUND_CLICK);
    }
    else if (!m_bPreviousCrashed)
    {
        // Runs in the first crashed frame only. The ground kind is reset to -1 so that the next
        // ride sees a change and starts its ground sound again.
        for (int i : {SOUND_OFFROAD, SOUND_GRASS, SOUND_STREET, SOUND_CLICK})
            Stop(i);
        SetVolume(SOUND_CRASH1, m_fSoundLevel);
        Play(SOUND_CRASH1);
        Stop(SOUND_BRAKE_SLIDE);
        m_iGroundSound = -1;
    }
    // Saved last, and during a crash too, so the tests above compare with the previous frame.
    m_bPreviousNotPedalling = rkIn.m_bNotPedalling;
    m_bPreviousCrashed = rkIn.m_bCrashed;
    m_fPreviousSideways = rkIn.m_fRearSidewaysSpeed;
    m_fPreviousSpeed = fSpeed;
}

void BikeController::SetSoundLevel(float fLevel)
{
    // A level of 1 gives 0.8, and 1.25 or more gives the maximum of 1. The value is only stored;
    // channels take it up when their volume is next set.
    m_fSoundLevel = std::clamp(0.8f * fLevel, 0.0f, 1.0f);
}

// Leaves the jump and crash sounds alone. m_iGroundSound also stays, so Update starts a ground
// sound again only when the kind changes.
void BikeController::StopSounds()
{
    for (int i : {SOUND_CLICK, SOUND_OFFROAD, SOUND_GRASS, SOUND_STREET, SOUND_BRAKE_SLIDE})
        Stop(i);
}

std::unique_ptr<Wm3::StringTree> BikeController::SaveStrings() const
{
    // One string for this object's type and name, and one child holding the base class's tree.
    auto pkTree = std::make_unique<Wm3::StringTree>(1, 1);
    pkTree->SetString(0, GetTypeAndName());
    pkTree->SetChild(0, Wm3::Controller::SaveStrings());
    return pkTree;
}

int BikeController::GetMemoryUsed() const
{
    // Adds only the size of this class's own members, as the base has counted its part; what the
    // pointers refer to is not included.
    return Wm3::Controller::GetMemoryUsed() + static_cast<int>(sizeof(BikeController) - sizeof(Wm3::Controller));
}
