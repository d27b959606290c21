#pragma once

#include "bx/physics/ColliderP.h"
#include "platform/wm3/animation/Bone.h"
#include "platform/wm3/animation/Mixer.h"
#include "platform/wm3/object/Pointer.h"
#include "platform/wm3/scene/LineBatch.h"
#include "platform/wm3/scene/Node.h"

class SystemP;

// A kinematic actor of a world: the rider's body, which leaves the bike when
// it crashes. It is both an object of its world and a member of the world's
// first body group, and it updates as an object, not in the body pass.
//
// Inactive (while the bike is ridden) it ignores velocity changes, so
// gravity does not build up, and does not move. Active, it falls under the
// world's gravity, is held up by the ground and stopped by walls (the
// collision world's segment queries, read only) and slides to rest. It has
// no collision object and no mass: impulses, forces and contacts do nothing
// to it, and nothing of the bike's physics reads it.
//
// Its pose is committed (next becomes current) at the first Move of each
// step, and the position corrections of both Moves of a step add up, so its
// motion depends on the steps only, never on the frame rate. The frame
// update places its scene node between the two poses.
class ActorP : public ColliderP
{
public:
    // Probe lengths: down to the ground, ahead to a wall.
    static constexpr float GROUND_PROBE = 0.5f;
    static constexpr float WALL_PROBE = 0.6f;
    // The share of its velocity a grounded actor loses per Move.
    static constexpr double GROUND_DAMPING = static_cast<double>(0.04f);

    // Active, not in a world, at rest at the origin, its own scene node.
    ActorP();
    ~ActorP() override;

    // Takes the world's collision world, joins the world's object list and
    // its first body group, and counts as in the world.
    void AddToSystem(SystemP* pkWorld);
    // Leaves the collision world and no longer counts as in the world (the
    // world's lists keep it; the world deletes it).
    void RemoveFromSystem();
    bool IsInSystem() const { return m_bInSystem; }
    void Enable() { SetActive(true); }
    void Disable() { SetActive(false); }

    // The actor's own node under (or off) a scene node.
    void AttachToNode(Wm3::Node* pkParent);
    void DetachFromNode(Wm3::Node* pkParent);
    bool IsAttached() const { return m_bAttached; }
    Wm3::Node* GetNode() const { return m_spkNode; }

    void SetVelocity(const Wm3::Vector3d& rkVelocity) { m_kVelocity = rkVelocity; }
    bool IsOnGround() const { return m_bOnGround; }

    // Once per frame: f = (time - last time) / dt in [0, 1]; when attached
    // the node is placed at the slerp of the two orientations and the blend
    // of the two positions at f (minus the skeleton root's local
    // translation), kept as its world transformation, and updated.
    void UpdateScene(double dTime, double dDt) override;
    // Active only: the debug lines (when on), the commit at the first Move
    // of a step, the probes, then the next pose: turned by w dt (none below
    // 1e-7, at most pi), at current + dt v + the step's corrections.
    void Move(double dDt) override;

    Wm3::Vector3d GetPosition() const override { return m_akPosition[m_iCurrent]; }
    Wm3::Vector3d GetNextPosition() const override { return m_akPosition[1 - m_iCurrent]; }
    Wm3::Matrix3d GetOrientation() const override { return m_akOrientation[m_iCurrent]; }
    Wm3::Matrix3d GetNextOrientation() const override { return m_akOrientation[1 - m_iCurrent]; }
    Wm3::Vector3d GetVelocity() const override { return m_kVelocity; }
    Wm3::Vector3d GetAngularVelocity() const override { return m_kAngularVelocity; }

    void Integrate(double dDt) override;
    void ApplyAngularDrag(double dDt) override;
    void ApplyLinearDrag(double dDt) override;
    // v += dv only while active.
    void AddVelocity(const Wm3::Vector3d& rkDv, double dDt) override;
    // Both poses get R and p; v and w become zero.
    void Teleport(const Wm3::Matrix3d& rkOrientation, const Wm3::Vector3d& rkPosition) override;

    // With a line batch: two cyan lines from the next position, three
    // ground-probe lengths down and three wall-probe lengths ahead, in the
    // node's coordinates.
    void DrawDebug();
    // The probes of the next position (collision world, mask 1, single
    // precision). Ground: a hit holds the actor up (no downward speed, lifted
    // by the part of the probe under the ground). Wall, ahead along the
    // horizontal velocity: a hit removes the speed into the wall and pulls
    // the actor back by the part of the probe inside it. On the ground the
    // actor then loses 0.04f of its velocity.
    void Probe();

protected:
    void SetMixer(Wm3::Mixer* pkMixer) { m_spkMixer = pkMixer; }
    Wm3::Mixer* GetMixer() const { return m_spkMixer; }
    void SetSkeletonRoot(Wm3::Spatial* pkRoot) { m_spkSkeletonRoot = pkRoot; }
    Wm3::Spatial* GetSkeletonRoot() const { return m_spkSkeletonRoot; }
    void SetLineBatch(Wm3::LineBatch* pkBatch) { m_spkLineBatch = pkBatch; }
    Wm3::LineBatch* GetLineBatch() const { return m_spkLineBatch; }
    void SetDebugDrawFlag(bool bDebugDraw) { m_bDebugDraw = bDebugDraw; }
    bool GetDebugDrawFlag() const { return m_bDebugDraw; }

private:
    // The horizontal direction of the velocity in single precision, or zero.
    Wm3::Vector3f WallDirection() const;

    bool m_bInSystem;
    bool m_bAttached;
    bool m_bDebugDraw;
    float m_fLastTime;
    Wm3::Vector3d m_kVelocity;
    Wm3::Vector3d m_kAngularVelocity;
    Wm3::Vector3d m_kPositionCorrection;
    Wm3::Vector3d m_akPosition[2];
    Wm3::Matrix3d m_akOrientation[2];
    int m_iCurrent;
    // Moves alternate: the first of a step commits the pose.
    bool m_bSecondMove;
    Wm3::Pointer<Wm3::Node> m_spkNode;
    Wm3::Pointer<Wm3::Mixer> m_spkMixer;
    Wm3::Pointer<Wm3::Spatial> m_spkSkeletonRoot;
    Wm3::Pointer<Wm3::LineBatch> m_spkLineBatch;
    bool m_bOnGround;
};
