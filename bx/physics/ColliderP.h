#pragma once

#include <vector>

#include "bx/physics/ObjectP.h"

// A member of a body group of a SystemP: a rigid body or an actor. These are
// the operations the world's step calls on every member (SystemP::Step).
class ColliderP : public ObjectP
{
public:
    using ObjectP::ObjectP;

    // Starts a step: the pose computed as next becomes current.
    virtual void Integrate(double dDt) = 0;
    // Drag on the angular and the linear velocity; neither moves the next
    // pose (the next velocity change does).
    virtual void ApplyAngularDrag(double dDt) = 0;
    virtual void ApplyLinearDrag(double dDt) = 0;
    // v += dv, then the next pose follows the new velocity over dDt.
    virtual void AddVelocity(const Wm3::Vector3d& rkDv, double dDt) = 0;

    // Impulses (r relative to the centre, or a world point), and a force
    // as the impulse dt F at a point; a body's next pose follows. A member
    // without mass (an actor) takes none of them: the defaults do nothing.
    virtual void ApplyImpulse(const Wm3::Vector3d&, const Wm3::Vector3d&, double) {}
    virtual void ApplyImpulseAtPoint(const Wm3::Vector3d&, const Wm3::Vector3d&, double) {}
    virtual void ApplyForceAtPoint(const Wm3::Vector3d&, const Wm3::Vector3d&, double) {}
    // How an impulse along n at the point changes the point's speed per
    // unit; 0 by default.
    virtual double GetInverseMassAtPoint(const Wm3::Vector3d&, const Wm3::Vector3d&) const { return 0.0; }
    // The velocity of a world point of the member; zero by default.
    virtual Wm3::Vector3d GetPointVelocity(const Wm3::Vector3d&) const { return Wm3::Vector3d(); }
    // The current position.
    virtual Wm3::Vector3d GetCenter() const { return GetPosition(); }
    // Both poses get R and p, and the member comes to rest; nothing by
    // default.
    virtual void Teleport(const Wm3::Matrix3d&, const Wm3::Vector3d&) {}
};

// A body group: members in the order they joined, stepped in that order.
using BodyGroupP = std::vector<ColliderP*>;
