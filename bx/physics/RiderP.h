#pragma once

#include "bx/physics/ActorAnimControllerP.h"
#include "bx/physics/ActorP.h"
#include "platform/wm3/animation/Animation.h"

// The rider as a free actor after a crash: it plays the falling animation
// while it falls and the landed one from the first Move that finds ground,
// on the crash rider model's skeleton.
class RiderP : public ActorP
{
public:
    enum FallPhase
    {
        FALL_NONE = 0,
        FALL_FALLING = 1,
        FALL_LANDED = 2
    };

    // The two fall animations every new rider registers with its skeleton's
    // mixer (either may be null: the skeleton's own animation of that index
    // plays then). The application sets them when it loads the rider scene.
    static void SetFallAnimations(Wm3::Animation* pkFalling, Wm3::Animation* pkLanded);

    // No skeleton, no fall; the fall animations set at this time.
    RiderP();
    ~RiderP() override;

    // ActorP's Move; then, falling and on the ground, the landed animation
    // starts (not looped) and the rider has landed.
    void Move(double dDt) override;

    // The crash rider model's skeleton (its root bone, or null): the mixer
    // becomes the skeleton's, the controller moves to the skeleton and the
    // fall animations are registered with the mixer. Null releases them and
    // stops every animation.
    void SetSkeleton(Wm3::Spatial* pkSkeleton);
    Wm3::Spatial* GetSkeleton() const { return m_spkSkeleton; }
    Wm3::Mixer* GetSkeletonMixer() const { return GetMixer(); }
    // The mixer index fall animation i (0 or 1) plays under.
    int GetFallAnimationIndex(int i) const;

    // A line batch under the actor's node for the probe lines, or none.
    void SetDebugDraw(bool bOn);

    int GetFallPhase() const { return m_iFallPhase; }
    void SetFallPhase(int iPhase) { m_iFallPhase = iPhase; }
    ActorAnimControllerP* GetAnimationController() const { return m_spkController; }

private:
    Wm3::Pointer<Wm3::Spatial> m_spkSkeleton;
    int m_iFallPhase;
    Wm3::Pointer<ActorAnimControllerP> m_spkController;
    Wm3::Pointer<Wm3::Animation> m_aspkFall[2];
    int m_aiFallIndex[2];
};
