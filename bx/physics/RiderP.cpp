/*
 * Takes a crashed rider through its fall with two animations. SetFallAnimations fills process-wide
 * slots that the constructor copies, SetSkeleton registers the copies with the skeleton's mixer
 * and keeps the indices it answers, and Move switches from falling to landed. The animations must
 * therefore be set before a rider is made.
 */
#include "bx/physics/RiderP.h"

#include "platform/wm3/object/DynamicCast.h"

namespace {

// The fall animations of new riders (process-wide, like the rider scene
// they are loaded with).
Wm3::Pointer<Wm3::Animation>& FallAnimation(int i)
{
    static Wm3::Pointer<Wm3::Animation> s_aspkFall[2];
    return s_aspkFall[i & 1];
}

}  // namespace

void RiderP::SetFallAnimations(Wm3::Animation* pkFalling, Wm3::Animation* pkLanded)
{
    FallAnimation(0) = pkFalling;
    FallAnimation(1) = pkLanded;
}

RiderP::RiderP()
    : m_iFallPhase(FALL_NONE), m_spkController(new ActorAnimControllerP), m_aspkFall{FallAnimation(0), FallAnimation(1)},
      m_aiFallIndex{0, 1}
{
}

RiderP::~RiderP()
{
    // Takes the controller off a skeleton that may outlive the rider and clears the controller's
    // rider.
    SetSkeleton(nullptr);
}

void RiderP::Move(double dDt)
{
    ActorP::Move(dDt);
    // Tested after ActorP's Move; the phase change below keeps later Moves from starting the
    // landed animation again.
    if (m_iFallPhase == FALL_FALLING && IsOnGround())
    {
        m_spkController->StartAnimation(1, false);
        m_iFallPhase = FALL_LANDED;
    }
}

int RiderP::GetFallAnimationIndex(int i) const
{
    return i == 0 || i == 1 ? m_aiFallIndex[i] : i;
}

void RiderP::SetSkeleton(Wm3::Spatial* pkSkeleton)
{
    m_spkController->StopAnimation();
    if (Wm3::Object* pkOld = m_spkController->GetObject())
        pkOld->RemoveController(m_spkController);
    if (GetMixer())
        GetMixer()->StopAllAnimations();
    // Back to i for animation i, which stays when there is no mixer or the animation is null.
    m_aiFallIndex[0] = 0;
    m_aiFallIndex[1] = 1;
    m_spkSkeleton = pkSkeleton;
    if (!pkSkeleton)
    {
        SetMixer(nullptr);
        SetSkeletonRoot(nullptr);
        m_spkController->SetRider(nullptr);
        return;
    }

    const Wm3::Bone* pkBone = Wm3::DynamicCast<Wm3::Bone>(pkSkeleton);
    SetMixer(pkBone ? pkBone->GetMixer() : nullptr);
    SetSkeletonRoot(pkSkeleton);
    m_spkController->SetRider(this);
    pkSkeleton->SetController(m_spkController);
    if (Wm3::Mixer* pkMixer = GetMixer())
    {
        for (int i = 0; i < 2; ++i)
        {
            if (m_aspkFall[i])
                m_aiFallIndex[i] = pkMixer->RegisterAnimation(m_aspkFall[i]);
        }
    }
}

void RiderP::SetDebugDraw(bool bOn)
{
    if (bOn == GetDebugDrawFlag())
        return;
    SetDebugDrawFlag(bOn);
    if (bOn)
    {
        SetLineBatch(new Wm3::LineBatch);
        GetNode()->AttachChild(GetLineBatch());
    }
    else
    {
        // Detach first: once the batch is set to null, GetLineBatch no longer answers it.
        GetNode()->DetachChild(GetLineBatch());
        SetLineBatch(nullptr);
    }
    GetNode()->UpdateRS();
}
