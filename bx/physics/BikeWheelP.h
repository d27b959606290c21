#pragma once

#include "bx/physics/ObjectP.h"
#include "bx/physics/collision/RaySegmentInfo.h"

class PhysMaterial;
class RigidBodyP;
class SystemP;

namespace Collision {
class System;
}

// One ray-cast wheel of a bike: a vertical ray under the wheel's mount, a
// spring between the mount and the ground, and a tyre that grips sideways
// and drags on some surfaces. Positions are in the main body's coordinates
// (x the axle, y up, z forward) unless a name says world. The bike runs the
// wheel's parts of its force pass in a fixed order (BikeP::StepForces).
//
// The arithmetic is part of the ride contract: stored rides are re-simulated
// and compared bit for bit, so the order of operations must not change.
class BikeWheelP : public ObjectP
{
public:
    // The initial grip factor, before any control pass sets one: the
    // coasting value.
    static constexpr double INITIAL_GRIP_FACTOR = 0.25;

    // A new wheel in the world's wheel list (the caller owns it): rest
    // length b = radius + 0.2f, top = mount + (0, b, 0), spring length and
    // rest reference b, enabled, not hit.
    static BikeWheelP* Create(SystemP* pkWorld, RigidBodyP* pkMainBody, double dRadius,
                              const Wm3::Vector3d& rkAxleAxis, const Wm3::Vector3d& rkMountPoint);

    // Clears hit and bottomed; an enabled wheel then casts its ray: from
    // c = b + r above to 0.05 below the lowest point of the wheel, vertical in
    // the world, both ends in single precision, against every group (mask
    // all ones). On a hit it keeps the material (a material outside the
    // table counts as street), the contact normal and point and the
    // negated fraction (else those of the last hit stay). No collision
    // world gives no hit. bWorldUnchanged says that nothing in the collision
    // world has changed since the last cast: a ray of the same bits then
    // keeps the last answer instead of asking the world again.
    void CastRay(Collision::System* pkCollisionWorld, bool bWorldUnchanged);
    // The spring of one force sub-pass. With a hit: length
    // u = -r - (b + r)(negated fraction), bottomed when u < 0.4f b, clamped
    // to [0.4f b, b]; the force (b - u) 8000 - ((u - previous u) / dt) 1000
    // along the contact normal at the top point. Without one: the spring
    // length returns to the rest reference.
    void ApplySpring(double dDt);
    // The rolling drag of a wheel with a hit on a surface with drag c > 0:
    // the force -(c s) s along the main body's velocity direction (s its
    // speed) at the main body's position.
    void ApplyRollingDrag(double dDt);

    // World points of the top (mount + (0, b, 0)) and of the mount, from
    // the main body's current pose.
    Wm3::Vector3d GetTopWorldPoint() const;
    Wm3::Vector3d GetMountWorldPoint() const;
    // The axle axis turned by the level frame of the main body's current
    // orientation, and that axle with its part along the contact normal
    // removed (the normal is not normalised again).
    Wm3::Vector3d GetAxle() const;
    Wm3::Vector3d GetContactAxle() const;
    // Pow(n . (0, 1, 0), 3) of the contact normal n: the tyre's grip on a
    // slope.
    double GetSlopeGrip() const;

    bool IsHit() const { return m_bHit; }
    // Whether the last ray hit a surface wheels may not drive on.
    bool HitsUndrivable() const { return m_bHit && !m_bDrivable; }
    const Wm3::Vector3d& GetContactNormal() const { return m_kContactNormal; }
    const Wm3::Vector3d& GetContactPoint() const { return m_kContactPoint; }
    double GetNegatedFraction() const { return m_dNegatedFraction; }
    // The material of the last hit (null before the first) and its index
    // in PhysMaterial::GetTable() (-1 before the first hit).
    const PhysMaterial* GetMaterial() const { return m_pkMaterial; }
    int GetMaterialIndex() const { return m_iMaterialIndex; }
    double GetRollingDrag() const { return m_dRollingDrag; }
    double GetGrip() const { return m_dGrip; }
    bool IsBottomed() const { return m_bBottomed; }

    double GetRadius() const { return m_dRadius; }
    double GetRestLength() const { return m_dRestLength; }
    double GetRestReferenceLength() const { return m_dRestReferenceLength; }
    double GetSpringLength() const { return m_dSpringLength; }
    const Wm3::Vector3d& GetMountPoint() const { return m_kMountPoint; }
    const Wm3::Vector3d& GetTopPoint() const { return m_kTopPoint; }

    // Set by the bike's control pass: the tyre's grip factor, the axle
    // (steering turns the front one), the skid flag; cleared while crashed.
    double GetGripFactor() const { return m_dGripFactor; }
    void SetGripFactor(double dGripFactor) { m_dGripFactor = dGripFactor; }
    const Wm3::Vector3d& GetAxleAxis() const { return m_kAxleAxis; }
    void SetAxleAxis(const Wm3::Vector3d& rkAxleAxis) { m_kAxleAxis = rkAxleAxis; }
    bool IsSkidding() const { return m_bSkid; }
    void SetSkidding(bool bSkid) { m_bSkid = bSkid; }
    bool IsEnabled() const { return m_bEnabled; }
    void SetEnabled(bool bEnabled) { m_bEnabled = bEnabled; }
    // |lateral velocity| at the mount in the last tyre pass.
    double GetLateralSpeed() const { return m_dLateralSpeed; }
    void SetLateralSpeed(double dLateralSpeed) { m_dLateralSpeed = dLateralSpeed; }

private:
    BikeWheelP(RigidBodyP* pkMainBody, double dRadius, const Wm3::Vector3d& rkAxleAxis,
               const Wm3::Vector3d& rkMountPoint);

    Wm3::Vector3d m_kAxleAxis;
    double m_dRadius;
    double m_dGripFactor;
    double m_dLateralSpeed;
    bool m_bHit;
    Wm3::Vector3d m_kContactNormal;
    Wm3::Vector3d m_kContactPoint;
    double m_dNegatedFraction;
    double m_dRollingDrag;
    double m_dGrip;
    const PhysMaterial* m_pkMaterial;
    int m_iMaterialIndex;
    bool m_bDrivable;
    bool m_bBottomed;
    Collision::RaySegmentInfo m_kRay;
    double m_dRestReferenceLength;
    double m_dSpringLength;
    bool m_bEnabled;
    bool m_bSkid;
    Wm3::Vector3d m_kMountPoint;
    double m_dRestLength;
    Wm3::Vector3d m_kTopPoint;
    RigidBodyP* m_pkMainBody;
    // The ends of the last ray asked of the world, and that world.
    Wm3::Vector3f m_kRayFrom;
    Wm3::Vector3f m_kRayTo;
    const Collision::System* m_pkRayWorld;
    // Memos of the last inputs and results: the level frame of an
    // orientation and the slope grip of a normal's up component.
    mutable Wm3::Matrix3d m_kLevelFrameOf;
    mutable Wm3::Matrix3d m_kLevelFrame;
    mutable bool m_bLevelFrameSet;
    mutable double m_dSlopeGripOf;
    mutable double m_dSlopeGrip;
};
