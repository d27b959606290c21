/*
 * Computes the accelerations that ParticleSystem sums for each particle and step. The forces keep
 * no state between calls: velocity and time come in as arguments, so one force can serve many
 * particles.
 */
#include "platform/arbor/scenery/ParticleForce.h"

#include <cmath>

namespace Wm3 {

namespace {

Vector3d Normalised(Vector3d kVector)
{
    kVector.Normalize();
    return kVector;
}

}  // namespace

// Only the constructor normalises; a Direction assigned later is used as it is and scales the
// pull.
GravityForce::GravityForce(const Vector3d& rkDirection, double dStrength)
    : Direction(Normalised(rkDirection)), Strength(dStrength)
{
}

Vector3d GravityForce::Acceleration(const Vector3d&, double) const
{
    return Direction * Strength;
}

WindForce::WindForce(const Vector3d& rkAxis, double dAngle, double dStrength, double dPeriod, double dGust,
                     double dResponse, double dTurbulence)
    : Axis(Normalised(rkAxis)), Angle(dAngle), Strength(dStrength), Period(dPeriod), Gust(dGust),
      Response(dResponse), Turbulence(dTurbulence)
{
}

Vector3d WindForce::Acceleration(const Vector3d& rkVelocity, double dTime) const
{
    // Two directions square to the axis, and the heading between them.
    const Vector3d kHelper = std::fabs(Axis.X()) < 0.9 ? Vector3d(1.0, 0.0, 0.0) : Vector3d(0.0, 0.0, 1.0);
    // The helper is never near parallel to the axis, so this cross product cannot shrink to
    // nothing before it is normalised.
    const Vector3d kFirst = Normalised(Axis.Cross(kHelper));
    const Vector3d kSecond = Axis.Cross(kFirst);
    const Vector3d kHeading = kFirst * std::cos(Angle) + kSecond * std::sin(Angle);
    // A period of 0 or less means steady wind and avoids the division. With Gust 0.5 the factor at
    // a quarter period is 1.5.
    const double dGust = Period > 0.0 ? 1.0 + Gust * std::sin(2.0 * M_PI * dTime / Period) : 1.0;
    const Vector3d kWind = kHeading * (Strength * dGust);
    const Vector3d kEddy = (kFirst * std::cos(3.0 * dTime) + kSecond * std::sin(3.0 * dTime)) * Turbulence;
    // A particle already moving with the wind feels the eddy alone, which Response does not scale.
    return (kWind - rkVelocity) * Response + kEddy;
}

DragForce::DragForce(double dLinear, double dQuadratic, const Vector3d& rkMediumVelocity)
    : Linear(dLinear), Quadratic(dQuadratic), MediumVelocity(rkMediumVelocity)
{
}

Vector3d DragForce::Acceleration(const Vector3d& rkVelocity, double) const
{
    const Vector3d kRelative = rkVelocity - MediumVelocity;
    // With Linear 1, Quadratic 0.5 and a relative speed of 2 the factor is -(1 + 1), a
    // deceleration of 4.
    return kRelative * -(Linear + Quadratic * kRelative.Length());
}

}  // namespace Wm3
