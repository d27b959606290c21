#pragma once

#include <memory>

#include "base/random/Random.h"
#include "bx/physics/BikePState.h"
#include "bx/physics/BikePWheelStates.h"
#include "bx/physics/ObjectP.h"
#include "bx/physics/PhysicsSnapshot.h"
#include "bx/physics/SprungMassP.h"
#include "bx/physics/collision/ConvexHull.h"
#include "platform/wm3/math/ColorRGB.h"
#include "platform/wm3/math/Matrix4.h"
#include "platform/wm3/object/Pointer.h"
#include "platform/wm3/scene/LineBatch.h"
#include "platform/wm3/scene/Node.h"

class RiderP;
class BikeWheelP;
class RigidBodyP;
class SystemP;

namespace Collision {
class ConvexHullObject;
class System;
}  // namespace Collision

namespace Wm3 {
class OutputStream;
}

// The bike as a physics object of its world: one 90 kg main body carrying
// everything, two ray-cast wheels with spring suspension and tyres, two
// sprung masses standing for the rider's legs, a box hull in the race's
// collision world, the rider's body (inactive while the bike is ridden), two
// noise generators and the beginner flag.
//
// Its force pass (StepForces), hull-contact pass (HandleContacts) and control
// pass (StepControl, fed by SetControl) run in every step of the world; the
// race asks CheckFall after each step. Axes: body x is the side (the axle),
// y up, z forward.
//
// The order of operations in this class is part of the ride contract:
// stored rides are re-simulated and compared bit for bit, so changing a
// formula, the order of its terms or a constant's precision changes stored
// ride times.
class BikeP : public ObjectP
{
public:
    static constexpr double MASS = 90.0;
    static constexpr double WHEEL_RADIUS = 0.327;
    // The sprung masses sit at plus and minus this along body z.
    static constexpr double LEVER = 0.7;
    static constexpr double BASE_DRAG = 0.006;
    static constexpr double ANGULAR_DRAG = 4.0;
    // Restitution of hull contacts and friction of a crashed body's hull
    // contacts: single-precision constants widened.
    static constexpr double HULL_RESTITUTION = static_cast<double>(0.2f);
    static constexpr double CRASHED_FRICTION = static_cast<double>(0.1f);
    // Restitution of the bottoming impulses.
    static constexpr double BOTTOM_RESTITUTION = static_cast<double>(0.1f);

    // Builds the bike in the world (which must not be null), in this order:
    // the hull shapes (upright box (-0.2, 0.5, -0.7) to (0.2, 1.5, 0.9),
    // crashed box (-0.2, -0.5, -0.7) to (0.2, 0.5, 0.9)); the riding rider
    // node, the scene's first object named "biker_male", else
    // "biker_female", else "biker_shadow"; the hull (the upright shape,
    // contacts recorded exactly when there is a debug node, nearest-triangle
    // normals, group 2, mask 1, dynamic); noise generator 1 seeded with
    // uiSeed and generator 2 with 0; a new body group with the main body
    // (inertia diag(30, 30, 30), mass 90, linear drag 0.006, angular drag
    // 4.0, no centre offset); the front wheel at (0, 0.359, 0.745) and the
    // rear wheel at (0, 0.359, -0.49), radius 0.327, axle (1, 0, 0); the
    // rear sprung mass (22 kg at lever -0.7) and the front one (15 kg at
    // +0.7); the bike joins the object list; with a debug node, a line batch
    // under it; the rider (RiderP) joins the world after the bike and the
    // bike's body group after the main body, inactive, drawing its probe
    // lines exactly when there is a debug node, with the crash rider
    // model's object named "bkn_c" as its skeleton.
    BikeP(Wm3::Spatial* pkScene, Wm3::Node* pkDebugNode, Wm3::Spatial* pkCrashRiderModel, SystemP* pkWorld,
          unsigned int uiSeed, bool bBeginner);
    // Takes the rider's body out of the world, the hull out of its
    // collision world, and deletes what the bike owns. The world deletes
    // the rider's body.
    ~BikeP() override;

    // The control numbers of the recorded key events.
    enum BikeControl
    {
        CONTROL_ACCELERATE = 0,
        CONTROL_BRAKE = 1,
        CONTROL_LEFT = 2,
        CONTROL_RIGHT = 3,
        CONTROL_JUMP = 4
    };

    // The fall reasons of CheckFall.
    enum FallReason
    {
        FALL_NONE = 0,
        FALL_HEAD_ON = 1,
        FALL_BAD_WHEEL = 2,
        FALL_WRONG_SPEED = 3,
        FALL_WRONG_DIRECTION = 4
    };

    // A key event: accelerate and brake move the pedal input, left and
    // right the steering input, each along its direction d (+1 accelerate
    // and right, -1 brake and left): pressing gives 0 when the input was -d,
    // else d; releasing gives -d when the input was 0, else 0 (so releasing
    // one of two held opposites gives the other back, and a release without
    // a press while nothing is held gives the opposite direction). Jump sets
    // or clears jump held. Other numbers are ignored.
    void SetControl(int iControl, bool bPressed);

    // The control pass, after the contact pass of every step: jump, lean,
    // sprung masses, steering with noise, pedal and brake impulses, air
    // control, wheel spin, ground noise, skid count, front axle, low-speed
    // side damping. While crashed it only stores t and dt and draws the
    // debug lines. Draws exactly two numbers of noise generator 1 when not
    // crashed, and two of generator 2 when a wheel is down on a front
    // surface of grip at most 10.
    void StepControl(double dT, double dDt) override;

    // The fall test after a step: 0 while up again or crashed; 2 after more
    // than 3 skidding steps; 1 for a hull contact with no wheel on the
    // ground or one met head-on (the contact normal within about 45 degrees
    // of the heading, flat); 3 riding backwards faster than 4; 4 upside
    // down; else 0. Logs each non-zero reason in the "physics" category.
    int CheckFall() const;

    // Switches between riding and crashed; nothing when the state already
    // matches. Crashing: the hull takes the crashed box, the position offset
    // becomes (0, -0.5, 0), both poses of the main body move to the bike's
    // position minus that offset turned by the level frame, with the level
    // frame as orientation; the riding rider node leaves its parent; the
    // rider is put 0.6 above the body with 0.8f of its velocity, enabled,
    // and plays its fall on the crash rider model (attached under the
    // rider's node); the hull takes summed normals; the body loses 0.3f of
    // its velocity, its next pose computed with a step of 0.01f. Getting up:
    // up again is set, the hull takes the upright box with nearest-triangle
    // normals, the offset and the bad-wheel count become zero, the rider is
    // disabled, the crash rider model leaves it and the riding rider node
    // goes back. Both wheels are enabled exactly while riding.
    void SetCrashed(bool bCrashed);
    // The position offset turned into the world: by the main body's current
    // (next) orientation while crashed, else by the level frame of it.
    Wm3::Vector3d GetWorldOffset() const;
    Wm3::Vector3d GetNextWorldOffset() const;
    const Wm3::Vector3d& GetPositionOffset() const { return m_kPositionOffset; }

    // The read-outs of the last step for the bike's presentation: riding,
    // the visual orientations and the main body's positions; crashed, the
    // main body's orientations and positions plus the world offsets. The
    // pedalling rate is zero unless the rider pedals and the bike rides.
    void GetState(BikePState& rkState) const;
    // Each wheel's contact point, hit flag and the main body's velocity at
    // that point.
    void GetWheelStates(BikePWheelStates& rkStates) const;

    // With a debug node: the debug lines of this step in its line batch
    // (the hull push, the hull's faces and normals, the recorded triangle
    // contacts), in the node's coordinates. Changes nothing else.
    void DrawDebug();

    // Three sub-passes, each running the wheel rays, the suspension and the
    // tyres, each front wheel first.
    void StepForces(double dT, double dDt) override;
    // The hull's contacts of this step's collision step, in the order of
    // the hull's pair list: when the summed penetration (in single
    // precision) is longer than 0.005f, it becomes the main body's position
    // correction; then each contact's impulse with restitution 0.2f, riding
    // as a linear impulse only, crashed as an impulse at the point plus
    // friction. Answers true.
    bool HandleContacts(double dDt, double dT) override;

    // The main body's position (minus its turned centre offset, which is
    // zero), the level frame of its orientation, its velocity, angular
    // velocity and filtered acceleration.
    Wm3::Vector3d GetPosition() const override;
    Wm3::Vector3d GetNextPosition() const override;
    Wm3::Matrix3d GetOrientation() const override;
    Wm3::Matrix3d GetNextOrientation() const override;
    Wm3::Vector3d GetVelocity() const override;
    Wm3::Vector3d GetAngularVelocity() const override;
    Wm3::Vector3d GetAcceleration() const override;

    // The frame with R's heading and pitch and no roll: columns
    // s = normalised (f.z, 0, -f.x), u = normalised (f x s), and f, the
    // third column of R. A vertical f gives zero side and up columns.
    static Wm3::Matrix3d LevelFrame(const Wm3::Matrix3d& rkOrientation);

    // Puts the bike at rest at the pose: the main body teleports there and
    // its next pose is recomputed with velocities zero and dt 0.01; both
    // visual orientations take R; the lean filter is cleared. A position
    // correction of this step still moves the next pose.
    void SetTransform(const Wm3::Matrix3d& rkOrientation, const Wm3::Vector3d& rkPosition);
    // Empties the force records of the bike and of both wheels (the main
    // body's stay until the world's next Update).
    void ClearForces();

    // The state snapshot and its 36 bytes written to a stream.
    PhysicsSnapshot GetSnapshot() const;
    void WriteState(Wm3::OutputStream& rkStream) const;

    // The hull's transform for the current pose: the level frame as the
    // upper-left 3x3 and the position as the last column, in single
    // precision. AddHullToWorld files the hull in a collision world with it
    // and makes that the bike's collision world; UpdateHull re-files it
    // there before a step.
    Wm3::Matrix4f GetHullTransform() const;
    void AddHullToWorld(Collision::System* pkCollisionWorld);
    void UpdateHull();

    // One step of a sprung mass, with the visual orientation Rv and the
    // filtered acceleration of the mass's mount point: the mass moves along
    // its axis under gravity, its mount's acceleration and its spring
    // (damped by 0.8 whenever it moves down); when it reacts (a wheel is on
    // the ground), the main body gets the opposite impulse along the ground
    // normal at the mass's lever.
    void StepSprungMass(const Wm3::Matrix3d& rkVisual, bool bReacts, const Wm3::Vector3d& rkGroundNormal, double dDt,
                        const Wm3::Vector3d& rkAcceleration, SprungMassP& rkMass);

    RigidBodyP* GetMainBody() const { return m_pkMainBody.get(); }
    BikeWheelP* GetFrontWheel() const { return m_pkFrontWheel.get(); }
    BikeWheelP* GetRearWheel() const { return m_pkRearWheel.get(); }
    Collision::ConvexHullObject* GetHull() const { return m_pkHull.get(); }
    RiderP* GetRider() const { return m_pkRider; }
    SprungMassP& GetFrontSprungMass() { return m_kFrontSprungMass; }
    SprungMassP& GetRearSprungMass() { return m_kRearSprungMass; }
    Wm3::Spatial* GetScene() const { return m_spkScene; }
    Wm3::Spatial* GetRidingRiderNode() const { return m_spkRidingRiderNode; }
    Wm3::Spatial* GetCrashRiderModel() const { return m_spkCrashRiderModel; }
    Wm3::LineBatch* GetLineBatch() const { return m_spkLineBatch; }
    Wm3::Random& GetNoiseGenerator1() { return m_kNoise1; }
    Wm3::Random& GetNoiseGenerator2() { return m_kNoise2; }
    bool IsBeginner() const { return m_bBeginner; }

    // The rider's inputs, set by the bike control: pedal +1 pedalling, -1
    // braking, 0 none; steering -1, 0, +1.
    int GetPedalInput() const { return m_iPedalInput; }
    void SetPedalInput(int iPedal) { m_iPedalInput = iPedal; }
    int GetSteeringInput() const { return m_iSteeringInput; }
    void SetSteeringInput(int iSteering) { m_iSteeringInput = iSteering; }

    bool IsJumpHeld() const { return m_bJumpHeld; }
    double GetJumpCharge() const { return m_dJumpCharge; }
    // Set by the race at the finish line: the control pass brakes.
    bool IsForcedBrake() const { return m_bForcedBrake; }
    void SetForcedBrake(bool bForcedBrake) { m_bForcedBrake = bForcedBrake; }
    // The front wheel's steering angle (radians, positive to the right).
    double GetSteeringAngle() const { return m_dSteeringAngle; }
    // The time and dt of the last control pass.
    double GetStepTime() const { return m_dStepTime; }
    double GetStepDt() const { return m_dStepDt; }
    // Whether a wheel was on the ground at the last control pass.
    bool IsWheelDown() const { return m_bWheelDown; }
    // Wheel spin (0 front, 1 rear): the angle, that of the previous step,
    // and the rate.
    double GetSpinAngle(int iWheel) const { return m_adSpinAngle[iWheel & 1]; }
    double GetPreviousSpinAngle(int iWheel) const { return m_adPreviousSpinAngle[iWheel & 1]; }
    double GetSpinRate(int iWheel) const { return m_adSpinRate[iWheel & 1]; }
    // The ground noise values (0 and 1) and those of the previous step.
    double GetNoise(int i) const { return m_adNoise[i & 1]; }
    double GetPreviousNoise(int i) const { return m_adPreviousNoise[i & 1]; }

    bool IsCrashed() const { return m_bCrashed; }
    // Set when the bike leaves the crashed state; the next tyre pass with
    // both wheels on the ground clears it.
    bool IsUpAgain() const { return m_bUpAgain; }
    // 4 after a wheel ray hit a surface wheels may not drive on.
    int GetBadWheelCount() const { return m_iBadWheelCount; }
    // The visual orientation (level frame, leant into turns) and that of the
    // previous step.
    const Wm3::Matrix3d& GetVisualOrientation() const { return m_kVisualOrientation; }
    const Wm3::Matrix3d& GetPreviousVisualOrientation() const { return m_kPreviousVisualOrientation; }
    double GetLeanFilter() const { return m_dLeanFilter; }

    // With a debug node: whether this step's hull contacts pushed the bike,
    // from the last contact's point to the normalised summed penetration
    // past it.
    bool HasDebugContact() const { return m_bDebugContact; }
    const Wm3::Vector3d& GetDebugContactPoint() const { return m_kDebugContactPoint; }
    const Wm3::Vector3d& GetDebugContactEnd() const { return m_kDebugContactEnd; }

protected:
    // The flags of riding (false) or crashed (true): both wheels are
    // enabled exactly while riding.
    void SetCrashedFlags(bool bCrashed);
    void SetUpAgain(bool bUpAgain) { m_bUpAgain = bUpAgain; }

private:
    // The filtered acceleration of a sprung mass's mount point and the
    // point's velocity at the previous control pass.
    struct MountFilter
    {
        Wm3::Vector3d m_kAcceleration;
        Wm3::Vector3d m_kPreviousVelocity;
    };

    void StepSuspension(double dDt);
    void StepTyres(double dDt);
    void StepJump(double dDt);
    void StepVisualOrientation();
    void StepMount(MountFilter& rkFilter, SprungMassP& rkMass, const BikeWheelP& rkWheel, bool bDown, double dDt);
    void StepSteering(int iSteer, double dLimit, double dRate);
    void StepAirControl(const Wm3::Vector3d& rkVelocity, int iSteer, double dDt);
    void StepGroundNoise(bool bDown, double dKmh);
    // The rider's part of a crash (thrown off from the crashed body's pose)
    // and of getting up.
    void ThrowRider(const Wm3::Vector3d& rkPosition, const Wm3::Matrix3d& rkOrientation);
    void SeatRider();
    void DrawLine(const Wm3::Vector3d& rkStart, const Wm3::Vector3d& rkEnd, const Wm3::ColorRGB& rkColor);

    std::unique_ptr<BikeWheelP> m_pkFrontWheel;
    std::unique_ptr<BikeWheelP> m_pkRearWheel;
    int m_iPedalInput;
    bool m_bCrashed;
    bool m_bUpAgain;
    Wm3::Pointer<Wm3::Spatial> m_spkScene;
    Collision::ConvexHull m_kUprightShape;
    Collision::ConvexHull m_kCrashedShape;
    std::unique_ptr<Collision::ConvexHullObject> m_pkHull;
    RiderP* m_pkRider;
    Wm3::Pointer<Wm3::LineBatch> m_spkLineBatch;
    Wm3::Matrix3d m_kVisualOrientation;
    Wm3::Matrix3d m_kPreviousVisualOrientation;
    SprungMassP m_kFrontSprungMass;
    SprungMassP m_kRearSprungMass;
    int m_iSteeringInput;
    Wm3::Random m_kNoise1;
    Wm3::Random m_kNoise2;
    std::unique_ptr<RigidBodyP> m_pkMainBody;
    Wm3::Pointer<Wm3::Spatial> m_spkCrashRiderModel;
    Wm3::Pointer<Wm3::Spatial> m_spkRidingRiderNode;
    // The node the riding rider node hung under before a crash took it off.
    Wm3::Pointer<Wm3::Node> m_spkRidingRiderParent;
    double m_dLeanFilter;
    int m_iBadWheelCount;
    bool m_bBeginner;
    Wm3::Vector3d m_kDebugContactPoint;
    Wm3::Vector3d m_kDebugContactEnd;
    bool m_bDebugContact;
    bool m_bJumpHeld;
    double m_dJumpCharge;
    double m_dStepTime;
    double m_dStepDt;
    bool m_bForcedBrake;
    double m_dSteeringAngle;
    double m_adPreviousSpinAngle[2];
    double m_adSpinAngle[2];
    double m_adSpinRate[2];
    double m_adNoise[2];
    double m_adPreviousNoise[2];
    MountFilter m_kFrontMount;
    MountFilter m_kRearMount;
    bool m_bWheelDown;
    // Zero while riding; the crashed value is copied in by SetCrashed.
    Wm3::Vector3d m_kPositionOffset;
    Wm3::Vector3d m_kCrashedPositionOffset;
};
