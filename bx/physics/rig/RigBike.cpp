/*
 * Runs one bike without the race: the constructor poses it and files its hull, then each Step
 * feeds it scripted and replayed input before advancing the world. The system's step counter is
 * the shared clock that matches controls and replayed events and sets the update time.
 */
#include "bx/physics/rig/RigBike.h"

#include <utility>

#include "bx/physics/RigidBodyP.h"
#include "platform/wm3/scene/Node.h"

namespace {

// Height of a bike placed where there is no ground.
constexpr double kNoGroundHeight = 500.0;

}  // namespace

RigBike::RigBike(RigTrack& rkTrack, float fStart, double dDrop, unsigned int uiSeed, std::vector<RigControl> kControls,
                 bool bDebug)
    : m_kSystem(STEP_LENGTH, bDebug, &rkTrack.GetWorld()), m_pkBike(nullptr), m_kControls(std::move(kControls)),
      m_uiNextControl(0), m_pkRecord(nullptr), m_pkReplay(nullptr)
{
    // The world owns the bike.
    m_pkBike = new BikeP(new Wm3::Node, bDebug ? new Wm3::Node : nullptr, nullptr, &m_kSystem, uiSeed, false);

    const TrackCurve& rkCurve = rkTrack.GetCurve();
    const Wm3::Vector3f kOnLine = rkCurve.GetPosition(fStart);
    Wm3::Vector3f kDirection;
    rkCurve.GetDirection(rkCurve.GetTime(fStart), kDirection);
    const Wm3::Vector3f kUp(0.0f, 1.0f, 0.0f);
    // The first column shrinks on a slope: a direction of (0, 0.6, 0.8) gives (0.8, 0, 0).
    const Wm3::Matrix3d kOrientation(Wm3::Vector3d(kUp.Cross(kDirection)), Wm3::Vector3d(kUp),
                                     Wm3::Vector3d(kDirection));
    Wm3::Vector3d kPosition(kOnLine.X(), kNoGroundHeight, kOnLine.Z());
    Wm3::Vector3f kGround;
    if (rkTrack.FindGround(kOnLine.X(), kOnLine.Z(), kGround))
        kPosition = Wm3::Vector3d(kGround);
    kPosition += Wm3::Vector3d(0.0, dDrop, 0.0);
    m_pkBike->SetTransform(kOrientation, kPosition);
    m_pkBike->AddHullToWorld(&rkTrack.GetWorld());
}

void RigBike::Step()
{
    m_pkBike->UpdateHull();
    while (m_uiNextControl < m_kControls.size() &&
           m_kControls[m_uiNextControl].m_uiStep <= m_kSystem.GetStepCount())
    {
        // An entry whose step has already passed is dropped, not applied late; the index still
        // advances, so it cannot block those behind it.
        if (m_kControls[m_uiNextControl].m_uiStep == m_kSystem.GetStepCount())
            ApplyControl(m_kControls[m_uiNextControl]);
        ++m_uiNextControl;
    }
    int iKey = 0;
    bool bPressed = false;
    const int iStep = static_cast<int>(m_kSystem.GetStepCount());
    // Replayed events follow the scripted ones, so the replay wins when both set the same key in
    // one step.
    while (m_pkReplay && m_pkReplay->ReadEvent(iStep, iKey, bPressed))
        m_pkBike->SetControl(iKey, bPressed);
    // Raised only after input is matched: with the counter at 0, controls of step 0 apply and the
    // update then runs to the start time plus 0.015.
    m_kSystem.RaiseStepCount();
    m_kSystem.Step();
    m_kSystem.Update(m_kSystem.GetStartTime() + static_cast<double>(m_kSystem.GetStepCount()) * STEP_LENGTH);
}

void RigBike::ApplyControl(const RigControl& rkControl)
{
    switch (rkControl.m_eKind)
    {
    case RigControl::PUSH:
        m_pkBike->GetMainBody()->AddVelocity(m_pkBike->GetOrientation().GetColumn(2) * rkControl.m_dValue,
                                             STEP_LENGTH);
        break;
    case RigControl::PRESS:
    case RigControl::RELEASE:
    {
        const bool bPressed = rkControl.m_eKind == RigControl::PRESS;
        m_pkBike->SetControl(rkControl.m_iKey, bPressed);
        // Only scripted keys are recorded here; pushes and replayed events do not enter the
        // stream.
        if (m_pkRecord)
            m_pkRecord->Push(static_cast<int>(rkControl.m_uiStep), rkControl.m_iKey, bPressed);
        break;
    }
    }
}
