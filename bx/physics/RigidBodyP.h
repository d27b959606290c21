#pragma once

#include "bx/physics/ColliderP.h"
#include "bx/physics/RigidBodyStateP.h"

// A rigid body integrated at a fixed step: two poses (current and next), the
// linear velocity v, the angular momentum L, mass and inertia, drags and a
// position correction d.
//
// The next pose is always a function of the current pose and of (v, L, d,
// dt): every operation below that changes v or L recomputes it
// (UpdateNextState), except the two drags, whose change reaches the next pose
// at the next velocity change. A step changes v and L a few dozen times, and
// the next orientation is read once or twice: UpdateNextState keeps the turn's
// axis and angle, and the turn matrix (a sine and a cosine) is built from them
// when the next orientation is read, with the same bits as built at once.
//
// The order of operations in this file is part of the ride contract: stored
// rides are re-simulated and compared bit for bit, so changing a formula or
// the order of its terms changes stored ride times.
class RigidBodyP : public ColliderP
{
public:
    // The answer of ComputeContactImpulse: the impulse's signed size j and
    // the impulse J = |j| n.
    struct ContactImpulse
    {
        double m_dSize;
        Wm3::Vector3d m_kImpulse;
    };

    // A new body appended to the group (the caller owns it): both poses at
    // the origin with identity orientation, v = L = d = 0, the inverse
    // inertia by Matrix3::Inverse (zero for a singular tensor), the world
    // inverse inertia equal to it (the identity orientation's), angular
    // velocity, filtered acceleration and previous velocity zero.
    static RigidBodyP* Create(BodyGroupP& rkGroup, const Wm3::Matrix3d& rkInertia, double dMass, double dLinearDrag,
                              double dAngularDrag, const Wm3::Vector3d& rkCentreOffset);

    // Position and orientation of the current and the next pose; v; the
    // angular velocity w = W L of the last UpdateNextState; the filtered
    // acceleration.
    Wm3::Vector3d GetPosition() const override { return m_pkCurrent->m_kPosition; }
    Wm3::Vector3d GetNextPosition() const override { return m_pkNext->m_kPosition; }
    Wm3::Matrix3d GetOrientation() const override { return m_pkCurrent->m_kOrientation; }
    Wm3::Matrix3d GetNextOrientation() const override;
    Wm3::Vector3d GetVelocity() const override { return m_kVelocity; }
    Wm3::Vector3d GetAngularVelocity() const override { return m_kAngularVelocity; }
    Wm3::Vector3d GetAcceleration() const override { return m_kAcceleration; }

    // Swaps the poses (the former next becomes current), recomputes
    // W = (R I^-1) R^T from the new current orientation and the next pose,
    // filters the acceleration (0.1 of (v - previous v) / dt plus 0.9 of the
    // old value; MAX_REAL components for dt 0), remembers v and clears d.
    void Integrate(double dDt) override;
    // With s = |L| (or |v|) at least 0.0001: L -= ((kw s) s (1/m)) (L/s) dt,
    // and the same for v with kv. Both scale by the inverse mass.
    void ApplyAngularDrag(double dDt) override;
    void ApplyLinearDrag(double dDt) override;
    void AddVelocity(const Wm3::Vector3d& rkDv, double dDt) override;

    // L += r x J, v += (1/m) J, then UpdateNextState; r is relative to the
    // current position.
    void ApplyImpulse(const Wm3::Vector3d& rkR, const Wm3::Vector3d& rkImpulse, double dDt) override;
    void ApplyImpulseAtPoint(const Wm3::Vector3d& rkPoint, const Wm3::Vector3d& rkImpulse, double dDt) override;
    // The impulse dt F at the point.
    void ApplyForceAtPoint(const Wm3::Vector3d& rkPoint, const Wm3::Vector3d& rkForce, double dDt) override;
    // 1/m + n . (u x r) with r = point - current position, u = W (r x n).
    double GetInverseMassAtPoint(const Wm3::Vector3d& rkPoint, const Wm3::Vector3d& rkNormal) const override;
    // v + w x (point - current position).
    Wm3::Vector3d GetPointVelocity(const Wm3::Vector3d& rkPoint) const override;
    // The current position.
    Wm3::Vector3d GetCenter() const override { return m_pkCurrent->m_kPosition; }

    // Both poses get R and p; v and L become zero. The position correction
    // d is kept, so a next pose computed afterwards still carries it.
    void Teleport(const Wm3::Matrix3d& rkOrientation, const Wm3::Vector3d& rkPosition) override;
    // Both poses get p and R; the velocities are kept.
    void SetBothPoses(const Wm3::Vector3d& rkPosition, const Wm3::Matrix3d& rkOrientation);
    // Sets v and L, then UpdateNextState.
    void SetVelocities(const Wm3::Vector3d& rkVelocity, const Wm3::Vector3d& rkAngularMomentum, double dDt);
    // L += dL, then UpdateNextState.
    void AddAngularMomentum(const Wm3::Vector3d& rkDL, double dDt);
    // The next pose from the current one: w = W L; a turn by |w| dt about
    // w / |w| (none when |w| is at most 1e-7; when |w| dt exceeds 3.141f, L
    // is cleared and the turn is 3.141 rad), R_next = turn R; p_next =
    // dt v + p + d.
    void UpdateNextState(double dDt);

    // The contact impulse for the relative velocity vRel at a point with
    // normal n and restitution e: r = point - current position,
    // u = W (r x n), j = -(vRel . n)(e + 1) (n . (u x r) + m) with the mass
    // itself, not its inverse; J = |j| n.
    ContactImpulse ComputeContactImpulse(const Wm3::Vector3d& rkRelativeVelocity, double dRestitution,
                                         const Wm3::Vector3d& rkPoint, const Wm3::Vector3d& rkNormal) const;

    // d += correction: the next UpdateNextState moves the next position by
    // d, until the next Integrate clears it.
    void AddPositionCorrection(const Wm3::Vector3d& rkCorrection) { m_kPositionCorrection += rkCorrection; }
    const Wm3::Vector3d& GetPositionCorrection() const { return m_kPositionCorrection; }

    const Wm3::Vector3d& GetAngularMomentum() const { return m_kAngularMomentum; }
    const Wm3::Matrix3d& GetWorldInverseInertia() const { return m_kWorldInverseInertia; }
    const Wm3::Matrix3d& GetInverseInertia() const { return m_kInverseInertia; }
    const Wm3::Vector3d& GetCentreOffset() const { return m_kCentreOffset; }
    double GetMass() const { return m_dMass; }
    double GetInverseMass() const { return m_dInverseMass; }
    double GetLinearDrag() const { return m_dLinearDrag; }
    void SetLinearDrag(double dLinearDrag) { m_dLinearDrag = dLinearDrag; }
    double GetAngularDrag() const { return m_dAngularDrag; }

private:
    RigidBodyP(const Wm3::Matrix3d& rkInertia, double dMass, double dLinearDrag, double dAngularDrag,
               const Wm3::Vector3d& rkCentreOffset);

    // Builds the next orientation from the turn the last UpdateNextState
    // kept, if it is not built yet. The current orientation must not have
    // changed since: everything that changes it builds or drops the turn
    // first.
    void BuildNextOrientation() const;

    RigidBodyStateP m_akState[2];
    RigidBodyStateP* m_pkCurrent;
    RigidBodyStateP* m_pkNext;
    Wm3::Vector3d m_kAngularMomentum;
    Wm3::Vector3d m_kVelocity;
    Wm3::Vector3d m_kCentreOffset;
    double m_dMass;
    double m_dLinearDrag;
    Wm3::Matrix3d m_kWorldInverseInertia;
    Wm3::Vector3d m_kAngularVelocity;
    Wm3::Matrix3d m_kInverseInertia;
    double m_dInverseMass;
    Wm3::Vector3d m_kAcceleration;
    Wm3::Vector3d m_kPreviousVelocity;
    double m_dAngularDrag;
    Wm3::Vector3d m_kPositionCorrection;
    // The turn of the next orientation while it is not built yet.
    Wm3::Vector3d m_kNextTurnAxis;
    double m_dNextTurnAngle;
    mutable bool m_bNextTurnPending;
};
