#pragma once

#include "bx/physics/ColliderP.h"

class SystemP;

// A kinematic actor of a world: the rider's body, which leaves the bike when
// it crashes. It is both an object of its world and a member of the world's
// first body group, and it updates as an object, not in the body pass.
//
// This is the actor as the ridden bike carries it: inactive, it ignores
// velocity changes (so gravity does not build up), the body pass's Integrate
// and drags do nothing, and it has no collision object, so nothing of the
// bike's physics reads or depends on it. Its free motion (moving, probing the
// ground, playing the fall) belongs to the crash.
class ActorP : public ColliderP
{
public:
    // Active, not in a world, at rest.
    ActorP();

    // Takes the world's collision world, joins the world's object list and
    // its first body group, and counts as in the world.
    void AddToSystem(SystemP* pkWorld);
    // Leaves the collision world and no longer counts as in the world (the
    // world's lists keep it; the world deletes it).
    void RemoveFromSystem();
    bool IsInSystem() const { return m_bInSystem; }
    void Disable() { SetActive(false); }

    Wm3::Vector3d GetVelocity() const override { return m_kVelocity; }

    void Integrate(double dDt) override;
    void ApplyAngularDrag(double dDt) override;
    void ApplyLinearDrag(double dDt) override;
    // v += dv only while active.
    void AddVelocity(const Wm3::Vector3d& rkDv, double dDt) override;

private:
    bool m_bInSystem;
    Wm3::Vector3d m_kVelocity;
};
