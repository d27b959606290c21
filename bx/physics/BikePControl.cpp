// The bike's control inputs and its control pass. The order of operations
// and of the noise draws below is part of the ride contract: stored rides are
// re-simulated and compared bit for bit.
#include "bx/physics/BikeP.h"

#include <algorithm>

#include "bx/physics/BikeWheelP.h"
#include "bx/physics/RigidBodyP.h"
#include "platform/wm3/math/Math.h"

namespace {

constexpr double kKmhPerMps = 3.6;
// The smallest squared speed the steering limit uses (|v| about 5.02).
constexpr double kSmallestSquaredSpeed = 25.2;
constexpr double kJumpFullCharge = 1.0;
constexpr double kJumpStrength = 2.4;
constexpr double kRearJumpShare = 0.9;
constexpr double kLeanGravity = 9.81;
constexpr double kLeanNew = 0.03;
constexpr double kLeanOld = 0.97;
constexpr double kLeanFactor = -0.5;
constexpr double kMountNew = 0.9;
constexpr double kMountOld = 0.1;
constexpr double kSteeringLimitSpeed = 21.0;
constexpr double kCoastingSteeringLimit = 1.15;
constexpr double kNoiseSpread = 0.04;
constexpr double kSteeringRateDivisor = 100.0;
constexpr double kBeginnerDrag = 7.0;
constexpr double kSteeringReturn = 6.0;
constexpr double kSoftLimitOld = 0.9;
constexpr double kSoftLimitNew = 0.1;
constexpr double kPedalImpulse = 5.0;
constexpr double kPedalTopKmh = 90.0;
constexpr double kBrakeImpulse = -20.0;
constexpr double kBrakeKmh = 40.0;
constexpr double kPedalGrip = 0.2;
constexpr double kBrakeFrontGrip = 0.2;
constexpr double kBrakeRearGrip = 0.12;
constexpr double kCoastingGrip = 0.25;
constexpr double kSpinRadius = 0.66;
constexpr double kSpinDamping = 0.99;
constexpr double kAirTurn = 2.0;
constexpr double kAirSteer = 3.0;
constexpr double kNoisyGrip = 10.0;
constexpr double kGroundNoise = 0.4;
constexpr double kGroundNoiseKmh = 100.0;
constexpr double kSideDampingSpeed = 5.0;

// One axis of the control table: d is the control's direction.
int PressAxis(int iValue, int iDirection)
{
    return iValue == -iDirection ? 0 : iDirection;
}

int ReleaseAxis(int iValue, int iDirection)
{
    // 0 at a release means that both directions were held, so the opposite one takes over:
    // releasing 1 from 0 gives -1. This relies on each release having had its press, as an idle
    // axis also reads 0.
    return iValue == 0 ? -iDirection : 0;
}

double Noise(Wm3::Random& rkGenerator)
{
    return (rkGenerator.GetDouble() - 0.5) * 2.0 * kNoiseSpread + 1.0;
}

}  // namespace

void BikeP::SetControl(int iControl, bool bPressed)
{
    int* piValue = nullptr;
    int iDirection = 0;
    switch (iControl)
    {
    case CONTROL_ACCELERATE:
        piValue = &m_iPedalInput;
        iDirection = 1;
        break;
    case CONTROL_BRAKE:
        piValue = &m_iPedalInput;
        iDirection = -1;
        break;
    case CONTROL_LEFT:
        piValue = &m_iSteeringInput;
        iDirection = -1;
        break;
    case CONTROL_RIGHT:
        piValue = &m_iSteeringInput;
        iDirection = 1;
        break;
    case CONTROL_JUMP:
        m_bJumpHeld = bPressed;
        return;
    default:
        return;
    }
    *piValue = bPressed ? PressAxis(*piValue, iDirection) : ReleaseAxis(*piValue, iDirection);
}

// Runs one step from the wheels' ray answers: jump and lean first, then the sprung masses that
// take up both, then steering, then drive, brake or air control, and last the values that GetState
// and CheckFall pick up.
void BikeP::StepControl(double dT, double dDt)
{
    m_dStepTime = dT;
    m_dStepDt = dDt;
    // The velocity of the step's start serves every use below but the air
    // control's second reading.
    const Wm3::Vector3d kVelocity = m_pkMainBody->GetVelocity();
    double dSquaredSpeed = kVelocity.SquaredLength();
    const double dKmh = kVelocity.Length() * kKmhPerMps;
    // The forced brake replaces the pedal for this step only; m_iPedalInput keeps the player's
    // keys, so they count again once the flag is down.
    const int iPedal = m_bForcedBrake ? -1 : m_iPedalInput;
    const int iSteer = m_iSteeringInput;

    DrawDebug();
    if (m_bCrashed)
        return;

    const bool bDown = m_pkFrontWheel->IsHit() || m_pkRearWheel->IsHit();
    m_bWheelDown = bDown;
    // Without this floor the division below would blow up near standstill and the sine would swing
    // through its whole range. With it the argument stays at or below 21 / 25.2 = 0.83, where the
    // sine still rises. dKmh keeps the true speed.
    dSquaredSpeed = std::max(dSquaredSpeed, kSmallestSquaredSpeed);

    // In the air the charge neither grows nor fires: a jump let go in flight waits for the next
    // step with a wheel down.
    if (bDown)
        StepJump(dDt);
    StepVisualOrientation();
    StepMount(m_kFrontMount, m_kFrontSprungMass, *m_pkFrontWheel, bDown, dDt);
    StepMount(m_kRearMount, m_kRearSprungMass, *m_pkRearWheel, bDown, dDt);

    // The faster the bike, the smaller its largest steering angle: at 10 m/s it is sin(21 / 100) =
    // 0.208 rad, or 1.15 times that, 0.240, when coasting. Near standstill the cap of PI / 6 takes
    // over.
    double dLimit = Wm3::Mathd::Sin(kSteeringLimitSpeed / dSquaredSpeed);
    if (iPedal == 0)
        dLimit = kCoastingSteeringLimit * dLimit;
    dLimit = std::min(dLimit, Wm3::Mathd::PI / 6.0);

    // The first draw belongs to the steering rate, the second to the drag. Both are made in either
    // mode, so beginner and normal rides advance the generator alike.
    const double dRate = Noise(m_kNoise1) * (dLimit / kSteeringRateDivisor);
    const double dDrag = Noise(m_kNoise1);
    if (m_bBeginner)
    {
        // With a unit contact normal, flat ground under the front wheel gives 7 * (3 * 1 + 1) = 28
        // times the base drag, a vertical face 7 times, the same as a front wheel in the air.
        double dK = kBeginnerDrag;
        if (m_pkFrontWheel->IsHit())
            dK = kBeginnerDrag * (3.0 * Wm3::Mathd::FAbs(m_pkFrontWheel->GetContactNormal().Y()) + 1.0);
        m_pkMainBody->SetLinearDrag(dDrag * (dK * BASE_DRAG));
    }
    else
    {
        m_pkMainBody->SetLinearDrag(BASE_DRAG * dDrag);
    }
    StepSteering(iSteer, dLimit, dRate);

    const double dCos = Wm3::Mathd::Cos(m_dSteeringAngle);
    const double dSin = Wm3::Mathd::Sin(m_dSteeringAngle);
    const Wm3::Vector3d kForward = m_pkMainBody->GetOrientation().GetColumn(2);
    if (bDown)
    {
        if (iPedal == 1)
        {
            const double dPush = kPedalImpulse * m_kVisualOrientation.GetColumn(1).Y() *
                                 std::max(0.0, 1.0 - dKmh / kPedalTopKmh);
            m_pkMainBody->ApplyImpulseAtPoint(m_pkMainBody->GetPosition(), kForward * dPush, dDt);
            m_pkFrontWheel->SetGripFactor(kPedalGrip);
            m_pkRearWheel->SetGripFactor(kPedalGrip);
        }
        else if (iPedal == -1)
        {
            // Half strength at standstill, full from 40 km/h: 20 km/h gives -20 * 0.75 = -15. The
            // bound below holds it to the forward momentum, so a momentum of 4 turns -15 into -4.
            double dBrake = kBrakeImpulse * std::min((dKmh / kBrakeKmh + 1.0) * 0.5, 1.0);
            const double dMomentum = kVelocity.Dot(kForward) * m_pkMainBody->GetMass();
            // The brake never reverses the bike.
            if (dBrake + dMomentum < 0.0)
                dBrake = -dMomentum;
            m_pkMainBody->ApplyImpulseAtPoint(m_pkMainBody->GetPosition(), kForward * dBrake, dDt);
            m_pkFrontWheel->SetGripFactor(kBrakeFrontGrip);
            m_pkRearWheel->SetGripFactor(kBrakeRearGrip);
        }
        else
        {
            m_pkFrontWheel->SetGripFactor(kCoastingGrip);
            m_pkRearWheel->SetGripFactor(kCoastingGrip);
        }
        const double dSpin = kVelocity.Dot(m_kVisualOrientation.GetColumn(2)) / kSpinRadius;
        m_adSpinRate[0] = dSpin;
        m_adSpinRate[1] = dSpin;
    }
    else
    {
        StepAirControl(kVelocity, iSteer, dDt);
    }

    for (int i = 0; i < 2; ++i)
    {
        // On the ground the rate was set afresh above, so this damping does not add up over steps.
        // In the air it comes on top of StepAirControl's, 0.99 * 0.99 = 0.9801 per step.
        m_adSpinRate[i] *= kSpinDamping;
        m_adPreviousSpinAngle[i] = m_adSpinAngle[i];
        m_adSpinAngle[i] += m_adSpinRate[i] * dDt;
    }
    StepGroundNoise(bDown, dKmh);

    // A step counts once even if both wheels skid, and a step without skidding starts the count
    // again. The flags are cleared here because a single skid would otherwise go on counting until
    // CheckFall takes it for a fall.
    if (m_pkFrontWheel->IsSkidding() || m_pkRearWheel->IsSkidding())
    {
        ++m_iBadWheelCount;
        m_pkFrontWheel->SetSkidding(false);
        m_pkRearWheel->SetSkidding(false);
    }
    else
    {
        m_iBadWheelCount = 0;
    }

    m_pkFrontWheel->SetAxleAxis(Wm3::Vector3d(dCos, 0.0, dSin));

    if (kVelocity.Length() < kSideDampingSpeed)
    {
        const Wm3::Vector3d kSide = GetOrientation().GetColumn(0);
        m_pkMainBody->AddVelocity(-(kSide * kVelocity.Dot(kSide)), dDt);
    }
}

void BikeP::StepJump(double dDt)
{
    if (m_bJumpHeld)
    {
        // Uncapped while held, so GetState can report more than 1; the cap comes at the release,
        // where 1.5 counts as 1.
        m_dJumpCharge += dDt;
        return;
    }
    if (m_dJumpCharge == 0.0)
        return;
    m_dJumpCharge = std::min(m_dJumpCharge, kJumpFullCharge);
    // A full charge kicks the front by 2.4 and the rear by 2.16 and gives the body mass * 5.76.
    // The body's share goes with the square: half a charge gives mass * 1.44, a quarter.
    const double dJump = kJumpStrength * m_dJumpCharge;
    m_kFrontSprungMass.m_dVelocity += dJump;
    m_kRearSprungMass.m_dVelocity += kRearJumpShare * dJump;
    const Wm3::Vector3d kUp = m_kVisualOrientation.GetColumn(1);
    m_pkMainBody->ApplyImpulseAtPoint(m_pkMainBody->GetCenter(), kUp * (m_pkMainBody->GetMass() * dJump * dJump),
                                      dDt);
    m_dJumpCharge = 0.0;
}

void BikeP::StepVisualOrientation()
{
    m_kPreviousVisualOrientation = m_kVisualOrientation;
    m_kVisualOrientation = LevelFrame(m_pkMainBody->GetOrientation());
    const double dLateral = m_kVisualOrientation.GetColumn(0).Dot(m_pkMainBody->GetAcceleration());
    // A steady 9.81 sideways gives atan2 = PI / 4; the filter closes 3% of the gap per step, and
    // the factor -0.5 makes that a lean of about -0.39 rad.
    m_dLeanFilter = kLeanNew * Wm3::Mathd::ATan2(dLateral, kLeanGravity) + kLeanOld * m_dLeanFilter;
    const double dLean = std::clamp(kLeanFactor * m_dLeanFilter, Wm3::Mathd::PI / -3.0,
                                           Wm3::Mathd::PI / 3.0);
    // Multiplied on the right, so the roll is about the frame's own z axis and column 2, the
    // heading, stays where it was.
    m_kVisualOrientation =
        m_kVisualOrientation * Wm3::Matrix3d::FromAxisAngle(Wm3::Vector3d(0.0, 0.0, 1.0), dLean);
}

void BikeP::StepMount(MountFilter& rkFilter, SprungMassP& rkMass, const BikeWheelP& rkWheel, bool bDown, double dDt)
{
    const Wm3::Vector3d kMount = m_pkMainBody->GetPosition() + m_pkMainBody->GetOrientation() * rkMass.m_kLever;
    const Wm3::Vector3d kVelocity = m_pkMainBody->GetPointVelocity(kMount);
    Wm3::Vector3d kAcceleration(Wm3::Mathd::MAX_REAL, Wm3::Mathd::MAX_REAL, Wm3::Mathd::MAX_REAL);
    if (dDt != 0.0)
        kAcceleration = (kVelocity - rkFilter.m_kPreviousVelocity) * (1.0 / dDt);
    // A change from 0 to 10 reads 9 after one step and 9.9 after two.
    rkFilter.m_kAcceleration = kAcceleration * kMountNew + rkFilter.m_kAcceleration * kMountOld;
    rkFilter.m_kPreviousVelocity = kVelocity;
    StepSprungMass(m_kVisualOrientation, bDown, rkWheel.GetContactNormal(), dDt, rkFilter.m_kAcceleration, rkMass);
}

void BikeP::StepSteering(int iSteer, double dLimit, double dRate)
{
    double& rdAngle = m_dSteeringAngle;
    const double dMagnitude = Wm3::Mathd::FAbs(rdAngle);
    double dStep = dRate;
    // Further from the limit the steering turns faster: three times dRate at angle 0, twice at
    // half the limit, once at the limit and beyond. The test also ensures that dLimit is above 0
    // when it divides.
    if (dLimit > dMagnitude)
        dStep = dRate * (1.0 + 2.0 * Wm3::Mathd::FAbs(dLimit - dMagnitude) / dLimit);

    if (iSteer == 1)
    {
        rdAngle += rdAngle < 0.0 ? kSteeringReturn * dStep : dStep;
    }
    else if (iSteer == -1)
    {
        rdAngle -= rdAngle > 0.0 ? kSteeringReturn * dStep : dStep;
    }
    else if (rdAngle > 0.0)
    {
        rdAngle -= kSteeringReturn * dStep;
        if (rdAngle < 0.0)
            rdAngle = 0.0;
    }
    else if (rdAngle < 0.0)
    {
        rdAngle += kSteeringReturn * dStep;
        if (rdAngle > 0.0)
            rdAngle = 0.0;
    }

    // The limit shrinks as speed grows, so an angle can be caught outside it; a tenth of the
    // excess goes each step, 0.30 against 0.20 becoming 0.29.
    if (rdAngle > dLimit)
        rdAngle = kSoftLimitOld * rdAngle + kSoftLimitNew * dLimit;
    if (rdAngle < -dLimit)
        rdAngle = kSoftLimitOld * rdAngle - kSoftLimitNew * dLimit;
}

void BikeP::StepAirControl(const Wm3::Vector3d& rkVelocity, int iSteer, double dDt)
{
    m_adSpinRate[0] *= kSpinDamping;
    m_adSpinRate[1] *= kSpinDamping;

    // Turn the nose towards the flight direction.
    Wm3::Vector3d kDirection = rkVelocity;
    kDirection.Normalize();
    // The cross product gives the turning axis; normalized, it loses the size of the error, so the
    // push does not depend on how far the nose is off.
    Wm3::Vector3d kTurn = m_pkMainBody->GetNextOrientation().GetColumn(2).Cross(kDirection);
    kTurn.Normalize();
    m_pkMainBody->AddAngularMomentum(kTurn * kAirTurn, dDt);

    kDirection = m_pkMainBody->GetVelocity();
    kDirection.Normalize();
    const Wm3::Vector3d kWorldUp(0.0, 1.0, 0.0);
    Wm3::Vector3d kLift = kWorldUp - kDirection * kWorldUp.Dot(kDirection);
    kLift.Normalize();
    if (iSteer == 1)
        m_pkMainBody->AddAngularMomentum(-kLift * kAirSteer, dDt);
    else if (iSteer == -1)
        m_pkMainBody->AddAngularMomentum(m_kVisualOrientation.GetColumn(1) * kAirSteer, dDt);
}

void BikeP::StepGroundNoise(bool bDown, double dKmh)
{
    m_adPreviousNoise[0] = m_adNoise[0];
    m_adPreviousNoise[1] = m_adNoise[1];
    // Draws are made only in this branch, so moving its condition shifts the later values taken
    // from m_kNoise2.
    if (bDown && m_pkFrontWheel->GetGrip() <= kNoisyGrip)
    {
        const double dScale = kGroundNoise * std::min(dKmh / kGroundNoiseKmh, 1.0);
        m_adNoise[0] = (0.5 - m_kNoise2.GetDouble()) * dScale;
        m_adNoise[1] = (0.5 - m_kNoise2.GetDouble()) * dScale;
    }
    else
    {
        m_adNoise[0] = 0.0;
        m_adNoise[1] = 0.0;
    }
}
