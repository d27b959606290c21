#pragma once

#include <deque>
#include <vector>

#include "bx/physics/ColliderP.h"

class BikeWheelP;

namespace Collision {
class System;
}

// One fixed-step physics world (each race bike owns one): body groups,
// physics objects (owned), the bike's wheels, and the race's collision world
// (not owned), stepped once per physics step.
//
// The order of the passes of Step, and the order of bodies and objects
// inside each pass, are part of the ride contract: stored rides are
// re-simulated and compared bit for bit.
class SystemP
{
public:
    // The step counter, start time, hold and single-step flags start at zero
    // (false); the lists empty. The collision world may be null.
    SystemP(double dDt, bool bDebug, Collision::System* pkCollisionWorld);
    // Deletes every object of the object list, in list order. Bodies and
    // wheels belong to their owners (the bike).
    virtual ~SystemP();

    SystemP(const SystemP&) = delete;
    SystemP& operator=(const SystemP&) = delete;

    // Appends a new empty body group; the reference stays valid while the
    // world lives.
    BodyGroupP& AddBodyGroup();
    int GetBodyGroupQuantity() const { return static_cast<int>(m_kBodyGroups.size()); }
    BodyGroupP& GetBodyGroup(int i) { return m_kBodyGroups[static_cast<size_t>(i)]; }

    // Appends an object, which the world then owns.
    void AddObject(ObjectP* pkObject);
    int GetObjectQuantity() const { return static_cast<int>(m_kObjects.size()); }
    ObjectP* GetObject(int i) const { return m_kObjects[static_cast<size_t>(i)]; }

    // Appends a wheel (front, then rear); its bike owns it.
    void AddWheel(BikeWheelP* pkWheel);
    int GetWheelQuantity() const { return static_cast<int>(m_kWheels.size()); }
    BikeWheelP* GetWheel(int i) const { return m_kWheels[static_cast<size_t>(i)]; }

    // One physics step, t = t0 + n dt with the step counter n as the caller
    // raised it (the time at the end of this step), in this order:
    // 1. every body of every group: Integrate;
    // 2. the collision world's Step (when there is one);
    // 3. every object: StepForces; 4. every object: HandleContacts;
    // 5. every object: StepControl;
    // 6. every body: the angular drag, the linear drag, then gravity as
    //    AddVelocity((0, dt g, 0)) with g = -9.81f;
    // 7. twice, every object: Move;
    // 8. every object: PostStep.
    // Passes 3 to 7 walk the objects present when the step began; pass 8
    // walks those present when it begins.
    void Step();
    // Once per rendered frame: UpdateScene of every body whose object does
    // not skip the body pass, then of every object; then empties the force
    // records of every wheel, object and body.
    void Update(double dFrameTime);

    double GetStartTime() const { return m_dStartTime; }
    void SetStartTime(double dStartTime) { m_dStartTime = dStartTime; }
    double GetStepLength() const { return m_dDt; }
    bool IsDebug() const { return m_bDebug; }
    // Raised by the race before each Step; the race clock's start sets it
    // back to 0.
    unsigned int GetStepCount() const { return m_uiStepCount; }
    void RaiseStepCount() { ++m_uiStepCount; }
    void ResetStepCount() { m_uiStepCount = 0; }
    // Developer stepping, read by the race: hold the simulation, or run one
    // step while held.
    bool IsHeld() const { return m_bHold; }
    void SetHeld(bool bHold) { m_bHold = bHold; }
    bool IsSingleStep() const { return m_bSingleStep; }
    void SetSingleStep(bool bSingleStep) { m_bSingleStep = bSingleStep; }
    Collision::System* GetCollisionWorld() const { return m_pkCollisionWorld; }

private:
    double m_dStartTime;
    double m_dDt;
    bool m_bDebug;
    unsigned int m_uiStepCount;
    bool m_bHold;
    bool m_bSingleStep;
    // A deque keeps the groups in place when one is appended.
    std::deque<BodyGroupP> m_kBodyGroups;
    std::vector<ObjectP*> m_kObjects;
    std::vector<BikeWheelP*> m_kWheels;
    Collision::System* m_pkCollisionWorld;
};
