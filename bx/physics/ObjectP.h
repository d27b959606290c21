#pragma once

#include <vector>

#include "platform/wm3/math/Matrix3.h"
#include "platform/wm3/math/Vector3.h"
#include "platform/wm3/object/Pointer.h"
#include "platform/wm3/scene/Spatial.h"

namespace Collision {
class Object;
class System;
}  // namespace Collision

// A physics object of a SystemP: the bike, the rider, the cameras, and (as
// bodies of a body group) the rigid bodies. The world calls the step
// operations below in a fixed order (SystemP::Step); every default does
// nothing and every read-out defaults to zero.
class ObjectP
{
public:
    // One impulse recorded during a step: where it acted and a kind. The
    // bike's tyres record theirs with the index of their surface material
    // in PhysMaterial::GetTable() as the kind (-1 for none).
    struct ForceRecord
    {
        Wm3::Vector3d m_kImpulse;
        Wm3::Vector3d m_kPoint;
        int m_iKind;
    };

    // Holds the scene node (counted; may be null).
    explicit ObjectP(Wm3::Spatial* pkSceneNode = nullptr);
    virtual ~ObjectP();

    ObjectP(const ObjectP&) = delete;
    ObjectP& operator=(const ObjectP&) = delete;

    // Once per rendered frame, with the frame's time and the world's step.
    virtual void UpdateScene(double dTime, double dDt);
    // The last pass of a step; t is the time at the end of the step.
    virtual void PostStep(double dT, double dDt);
    virtual void StepControl(double dT, double dDt);
    virtual void StepForces(double dT, double dDt);
    // Called twice per step.
    virtual void Move(double dDt);
    // The pose at the start (current) and at the end (next) of the step
    // being computed.
    virtual Wm3::Vector3d GetPosition() const;
    virtual Wm3::Vector3d GetNextPosition() const;
    virtual Wm3::Matrix3d GetOrientation() const;
    virtual Wm3::Matrix3d GetNextOrientation() const;
    virtual Wm3::Vector3d GetVelocity() const;
    virtual Wm3::Vector3d GetAngularVelocity() const;
    virtual Wm3::Vector3d GetAcceleration() const;
    // Answers whether the object has contacts to handle (false by default).
    virtual bool HandleContacts(double dDt, double dT);

    // Appends {impulse, point, kind} to the force records.
    void AddForce(const Wm3::Vector3d& rkPoint, const Wm3::Vector3d& rkImpulse, int iKind);
    const std::vector<ForceRecord>& GetForces() const { return m_kForces; }
    void ClearForceRecords() { m_kForces.clear(); }

    // The actor's active flag, and the flag that keeps an object out of the
    // body pass of SystemP::Update (actors update as objects instead).
    bool IsActive() const { return m_bActive; }
    bool SkipsBodyUpdate() const { return m_bSkipBodyUpdate; }

    Wm3::Spatial* GetSceneNode() const { return m_spkSceneNode; }
    // The object's own collision object (the bike's hull), or null, and the
    // collision world it is registered in, or null.
    Collision::Object* GetCollisionObject() const { return m_pkCollisionObject; }
    Collision::System* GetCollisionWorld() const { return m_pkCollisionWorld; }
    void SetCollisionWorld(Collision::System* pkWorld) { m_pkCollisionWorld = pkWorld; }

protected:
    void SetActive(bool bActive) { m_bActive = bActive; }
    void SetSkipsBodyUpdate(bool bSkip) { m_bSkipBodyUpdate = bSkip; }
    void SetCollisionObject(Collision::Object* pkObject) { m_pkCollisionObject = pkObject; }

private:
    bool m_bActive;
    bool m_bSkipBodyUpdate;
    Wm3::Pointer<Wm3::Spatial> m_spkSceneNode;
    Collision::Object* m_pkCollisionObject;
    Collision::System* m_pkCollisionWorld;
    std::vector<ForceRecord> m_kForces;
};
