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
};

// A body group: members in the order they joined, stepped in that order.
using BodyGroupP = std::vector<ColliderP*>;
