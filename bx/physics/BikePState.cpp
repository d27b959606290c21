/*
 * Copies the bike after a step into two plain records, one for its presentation and one for the
 * wheel effects, and leaves the bike as it was. A riding bike is shown by its leaned frames, a
 * crashed one by the body's own orientation with the hull offset added back. Motion is given as
 * pairs, a previous and a current or a current and a next value, so that a reader can blend
 * between them.
 */
#include "bx/physics/BikeP.h"

#include "base/core/FloatToInt.h"
#include "bx/physics/BikeWheelP.h"
#include "bx/physics/RigidBodyP.h"
#include "platform/wm3/math/DeterministicMath.h"
#include "platform/wm3/math/Math.h"

namespace {

// The crank's turn rate for a speed: the speed falls into gears of ratio
// 1.4, each pedalled from the same cadence.
double PedalRate(double dSpeed)
{
    // Adding 1 keeps the logarithm at 0 or above. Speed 0.4 gives gear 1 + 2 = 3 and a rate of 0.4
    // / 2.744 * 4.2 = 0.61.
    const double dGear = Wm3::DeterministicMath::Log(dSpeed + 1.0) / Wm3::DeterministicMath::Log(1.4) + 2.0;
    const int iGear = FloatToInt(dGear);
    const double dRate = dSpeed / Wm3::Mathd::Pow(1.4, static_cast<double>(iGear)) * 4.2;
    return dRate > 0.0 ? dRate : 0.0;
}

// How far a sprung mass is pressed in: 0 at rest, 1 fully.
double Compression(double dPosition, double dRest)
{
    // Half the rest position gives 0.5; stretched past rest counts as 0, pressed below 0 as 1.
    const double dCompression = 1.0 - dPosition / dRest;
    if (dCompression < 0.0)
        return 0.0;
    return dCompression > 1.0 ? 1.0 : dCompression;
}

}  // namespace

void BikeP::GetState(BikePState& rkState) const
{
    rkState.m_bCrashed = m_bCrashed;
    rkState.m_dDt = m_dStepDt;
    rkState.m_dTime = m_dStepTime;
    rkState.m_dPedalRate = 0.0;
    if (!m_bCrashed && m_iPedalInput == 1)
        rkState.m_dPedalRate = PedalRate(GetVelocity().Length());

    Wm3::Vector3d kPosition = m_pkMainBody->GetPosition();
    Wm3::Vector3d kNextPosition = m_pkMainBody->GetNextPosition();
    if (m_bCrashed)
    {
        // SetCrashed moved the body back by this offset, so it is added again, turned by the
        // matching orientation.
        kPosition += GetWorldOffset();
        kNextPosition += GetNextWorldOffset();
        rkState.m_kEndOrientation = Wm3::Matrix3f(m_pkMainBody->GetNextOrientation());
        rkState.m_kStartOrientation = Wm3::Matrix3f(m_pkMainBody->GetOrientation());
    }
    else
    {
        rkState.m_kEndOrientation = Wm3::Matrix3f(m_kVisualOrientation);
        rkState.m_kStartOrientation = Wm3::Matrix3f(m_kPreviousVisualOrientation);
    }
    rkState.m_kPosition = Wm3::Vector3f(kPosition);
    rkState.m_kNextPosition = Wm3::Vector3f(kNextPosition);

    const double dSteeringSine = Wm3::Mathd::Sin(m_dSteeringAngle);
    const SprungMassP* const apkMass[2] = {&m_kFrontSprungMass, &m_kRearSprungMass};
    for (int i = 0; i < 2; ++i)
    {
        rkState.m_adSteeringSine[i] = dSteeringSine;
        rkState.m_adPreviousCompression[i] =
            Compression(apkMass[i]->m_dPreviousPosition, apkMass[i]->m_dRestPosition);
        rkState.m_adCompression[i] = Compression(apkMass[i]->m_dPosition, apkMass[i]->m_dRestPosition);
        rkState.m_adNoise[i] = m_adNoise[i];
        rkState.m_adPreviousNoise[i] = m_adPreviousNoise[i];
        rkState.m_adPreviousSpinAngle[i] = m_adPreviousSpinAngle[i];
        rkState.m_adSpinAngle[i] = m_adSpinAngle[i];
    }
    rkState.m_bWheelDown = m_bWheelDown;
    rkState.m_dJumpCharge = m_dJumpCharge;
    rkState.m_iPedalInput = m_iPedalInput;
}

void BikeP::GetWheelStates(BikePWheelStates& rkStates) const
{
    const BikeWheelP* const apkWheel[2] = {m_pkFrontWheel.get(), m_pkRearWheel.get()};
    for (int i = 0; i < 2; ++i)
    {
        // After a miss the wheel still holds its last hit's point, so m_abHit decides whether the
        // point and its velocity mean anything.
        rkStates.m_akContactPoint[i] = apkWheel[i]->GetContactPoint();
        rkStates.m_abHit[i] = apkWheel[i]->IsHit();
        rkStates.m_akContactVelocity[i] = m_pkMainBody->GetPointVelocity(apkWheel[i]->GetContactPoint());
        rkStates.m_adReserved[i] = 0.0;
    }
}
