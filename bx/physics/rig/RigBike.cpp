#include "bx/physics/rig/RigBike.h"

#include <utility>

#include "bx/physics/BikeWheelP.h"
#include "bx/physics/RigidBodyP.h"
#include "platform/wm3/math/Math.h"
#include "platform/wm3/scene/Node.h"

namespace {

// Height of a bike placed where there is no ground.
constexpr double kNoGroundHeight = 500.0;

}  // namespace

RigBike::RigBike(RigTrack& rkTrack, float fStart, double dDrop, unsigned int uiSeed, std::vector<RigControl> kControls)
    : m_kSystem(STEP_LENGTH, false, &rkTrack.GetWorld()), m_pkBike(nullptr), m_kControls(std::move(kControls)),
      m_uiNextControl(0)
{
    // The world owns the bike.
    m_pkBike = new BikeP(new Wm3::Node, nullptr, nullptr, &m_kSystem, uiSeed, false);

    const TrackCurve& rkCurve = rkTrack.GetCurve();
    const Wm3::Vector3f kOnLine = rkCurve.GetPosition(fStart);
    Wm3::Vector3f kDirection;
    rkCurve.GetDirection(rkCurve.GetTime(fStart), kDirection);
    const Wm3::Vector3f kUp(0.0f, 1.0f, 0.0f);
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
        if (m_kControls[m_uiNextControl].m_uiStep == m_kSystem.GetStepCount())
            ApplyControl(m_kControls[m_uiNextControl]);
        ++m_uiNextControl;
    }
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
    case RigControl::STEER:
        m_pkBike->GetFrontWheel()->SetAxleAxis(
            Wm3::Vector3d(Wm3::Mathd::Cos(rkControl.m_dValue), 0.0, Wm3::Mathd::Sin(rkControl.m_dValue)));
        break;
    }
}
