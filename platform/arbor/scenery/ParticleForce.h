#pragma once

#include "platform/wm3/math/Vector3.h"

namespace Wm3 {

// A force on the particles of a particle system: the acceleration it gives
// a particle at the velocity, at the time.
class ParticleForce
{
public:
    virtual ~ParticleForce() = default;
    virtual Vector3d Acceleration(const Vector3d& rkVelocity, double dTime) const = 0;
};

// A constant pull: Strength along Direction (normalised).
class GravityForce : public ParticleForce
{
public:
    GravityForce(const Vector3d& rkDirection, double dStrength);
    Vector3d Acceleration(const Vector3d& rkVelocity, double dTime) const override;

    Vector3d Direction;
    double Strength;
};

// Gusting wind. The wind blows across Axis (normalised), its heading Angle
// (radians) about it from the first direction square to it; its speed is
// Strength x (1 + Gust x sin(2 pi t / Period)); a particle takes Response of
// the difference between the wind and its own velocity per second, plus an
// eddy of Turbulence that turns with the time.
class WindForce : public ParticleForce
{
public:
    WindForce(const Vector3d& rkAxis, double dAngle, double dStrength, double dPeriod, double dGust,
              double dResponse, double dTurbulence);
    Vector3d Acceleration(const Vector3d& rkVelocity, double dTime) const override;

    Vector3d Axis;
    double Angle;
    double Strength;
    double Period;
    double Gust;
    double Response;
    double Turbulence;
};

// Air drag against the medium's velocity: -(Linear + Quadratic |u|) u, u the
// particle's velocity relative to the medium.
class DragForce : public ParticleForce
{
public:
    DragForce(double dLinear, double dQuadratic, const Vector3d& rkMediumVelocity);
    Vector3d Acceleration(const Vector3d& rkVelocity, double dTime) const override;

    double Linear;
    double Quadratic;
    Vector3d MediumVelocity;
};

}  // namespace Wm3
