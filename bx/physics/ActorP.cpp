// The actor is presentation: nothing of the bike's physics reads it. Its
// arithmetic still goes through the deterministic math, so that a crash
// looks the same in every build.
#include "bx/physics/ActorP.h"

#include "bx/physics/BodyTurn.h"
#include "bx/physics/Slerp.h"
#include "bx/physics/SystemP.h"
#include "bx/physics/collision/RaySegmentInfo.h"
#include "bx/physics/collision/System.h"
#include "platform/wm3/math/Math.h"
#include "platform/wm3/math/Quaternion.h"

namespace {

constexpr unsigned int kGroundMask = 1u;
const Wm3::ColorRGB kCyan(0.0f, 1.0f, 1.0f);

}  // namespace

ActorP::ActorP()
    : m_bInSystem(false), m_bAttached(false), m_bDebugDraw(false), m_fLastTime(0.0f),
      m_akOrientation{Wm3::Matrix3d::IDENTITY, Wm3::Matrix3d::IDENTITY}, m_iCurrent(0), m_bSecondMove(false),
      m_spkNode(new Wm3::Node), m_bOnGround(false)
{
    SetActive(true);
    SetSkipsBodyUpdate(true);
}

ActorP::~ActorP() = default;

void ActorP::AddToSystem(SystemP* pkWorld)
{
    SetCollisionWorld(pkWorld->GetCollisionWorld());
    pkWorld->AddObject(this);
    // Group 0 has to exist before it is fetched below, so an empty world gets one here.
    if (pkWorld->GetBodyGroupQuantity() == 0)
        pkWorld->AddBodyGroup();
    pkWorld->GetBodyGroup(0).push_back(this);
    m_bInSystem = true;
}

void ActorP::RemoveFromSystem()
{
    m_bInSystem = false;
    SetCollisionWorld(nullptr);
}

void ActorP::AttachToNode(Wm3::Node* pkParent)
{
    if (!pkParent)
        return;
    pkParent->AttachChild(m_spkNode);
    m_bAttached = true;
}

void ActorP::DetachFromNode(Wm3::Node* pkParent)
{
    if (!pkParent)
        return;
    pkParent->DetachChild(m_spkNode);
    m_bAttached = false;
}

void ActorP::UpdateScene(double dTime, double dDt)
{
    // The blend factor is the frame's length as a share of a step: frames 4 ms apart with a 10 ms
    // step give 0.4, and a frame longer than a step is held at 1.
    float fF = (static_cast<float>(dTime) - m_fLastTime) / static_cast<float>(dDt);
    fF = fF < 0.0f ? 0.0f : (fF > 1.0f ? 1.0f : fF);
    // The time is kept up while detached too, so the first attached frame measures its own length
    // and not the whole time spent detached.
    m_fLastTime = static_cast<float>(dTime);
    if (!m_bAttached)
        return;

    const Wm3::Quaternionf kFrom = Wm3::Quaternionf::FromRotationMatrix(Wm3::Matrix3f(GetOrientation()));
    const Wm3::Quaternionf kTo = Wm3::Quaternionf::FromRotationMatrix(Wm3::Matrix3f(GetNextOrientation()));
    Wm3::Vector3f kPosition =
        Wm3::Vector3f(GetPosition()) * (1.0f - fF) + Wm3::Vector3f(GetNextPosition()) * fF;
    if (m_spkSkeletonRoot)
        kPosition -= m_spkSkeletonRoot->Local.GetTranslate();
    m_spkNode->World.SetTranslate(kPosition);
    m_spkNode->World.SetRotate(Slerp(kFrom, kTo, fF).ToRotationMatrix());
    // Marks the world transformation as already computed; otherwise the update would overwrite it
    // with the parent's transformation times the local one.
    m_spkNode->WorldIsCurrent = true;
    m_spkNode->UpdateGS(dTime, true);
}

void ActorP::Move(double dDt)
{
    const bool bFirst = !m_bSecondMove;
    // The flag flips before the activity test, so an actor that is enabled later still knows which
    // Move of the step it is in.
    m_bSecondMove = !m_bSecondMove;
    if (!IsActive())
        return;
    if (m_bDebugDraw)
        DrawDebug();
    if (bFirst)
    {
        // Swapping the index makes the next pose the current one without a copy. The new next slot
        // is then filled with the same pose, because Probe reads the next position before this
        // Move has computed it.
        m_iCurrent = 1 - m_iCurrent;
        m_akPosition[1 - m_iCurrent] = m_akPosition[m_iCurrent];
        m_akOrientation[1 - m_iCurrent] = m_akOrientation[m_iCurrent];
        m_kPositionCorrection = Wm3::Vector3d();
    }

    // The probes come before the new pose, since they change the velocity and the correction it is
    // built from. In the second Move they start at the position that the first one computed.
    Probe();

    const BodyTurn kTurn = BodyTurn::Of(m_kAngularVelocity, dDt, Wm3::Mathd::PI, Wm3::Mathd::PI);
    if (kTurn.m_bLimited)
        m_kAngularVelocity = Wm3::Vector3d();
    const int iNext = 1 - m_iCurrent;
    m_akOrientation[iNext] = Wm3::Matrix3d::FromAxisAngle(kTurn.m_kAxis, kTurn.m_dAngle) * m_akOrientation[m_iCurrent];
    // Both Moves start again from the current pose, so the second replaces the first one's result
    // instead of adding another step to it.
    m_akPosition[iNext] = m_kVelocity * dDt + m_akPosition[m_iCurrent] + m_kPositionCorrection;
}

Wm3::Vector3f ActorP::WallDirection() const
{
    Wm3::Vector3f kU(static_cast<float>(m_kVelocity.X()), 0.0f, static_cast<float>(m_kVelocity.Z()));
    const float fLength = kU.Length();
    // A velocity with almost no horizontal part gives zero rather than a division by a tiny
    // length, and Probe then skips the wall query.
    return fLength > Wm3::Mathf::ZERO_TOLERANCE ? kU * (1.0f / fLength) : Wm3::Vector3f();
}

void ActorP::Probe()
{
    Collision::System* pkWorld = GetCollisionWorld();
    if (!pkWorld)
    {
        m_bOnGround = false;
        return;
    }
    const Wm3::Vector3f kP(GetNextPosition());

    Collision::RaySegmentInfo kGround;
    m_bOnGround = pkWorld->SegmentQuery(kGround, kP, kP - Wm3::Vector3f(0.0f, GROUND_PROBE, 0.0f), kGroundMask);
    if (m_bOnGround)
    {
        if (m_kVelocity.Y() < 0.0)
            m_kVelocity.Y() = 0.0;
        // A ground hit at fraction 0.8 lies 0.4 below the actor, so it is lifted by 0.5 * 0.2 =
        // 0.1 and ends a full probe length above the ground.
        m_kPositionCorrection.Y() += static_cast<double>(GROUND_PROBE * (1.0f - kGround.m_fFraction));
    }

    const Wm3::Vector3f kU = WallDirection();
    Collision::RaySegmentInfo kWall;
    if (kU != Wm3::Vector3f() && pkWorld->SegmentQuery(kWall, kP, kP + kU * WALL_PROBE, kGroundMask))
    {
        const Wm3::Vector3d kN(kWall.m_kNormal);
        const double dInto = m_kVelocity.Dot(kN);
        // Only motion against the wall's normal is removed: velocity (3, 0, 0) and normal (-1, 0,
        // 0) give dInto = -3 and leave zero, while sliding along the wall is kept.
        if (dInto < 0.0)
            m_kVelocity -= kN * dInto;
        // A wall hit halfway along the probe pulls the actor back by 0.6 * 0.5 = 0.3, against its
        // direction of travel.
        m_kPositionCorrection -= Wm3::Vector3d(kU * (WALL_PROBE * (1.0f - kWall.m_fFraction)));
    }

    // Damping comes last, on the velocity the ground and wall have already corrected; two grounded
    // Moves leave 0.96 * 0.96 = 0.9216 of it.
    if (m_bOnGround)
        m_kVelocity -= m_kVelocity * GROUND_DAMPING;
}

void ActorP::DrawDebug()
{
    if (!m_spkLineBatch)
        return;
    // Without the reset each Move would add two more lines to those already in the batch.
    m_spkLineBatch->Reset();
    const Wm3::Transformation& rkWorld = m_spkNode->World;
    const Wm3::Vector3f kP(GetNextPosition());
    const Wm3::Vector3f kDown = kP - Wm3::Vector3f(0.0f, 3.0f * GROUND_PROBE, 0.0f);
    const Wm3::Vector3f kAhead = kP + WallDirection() * (3.0f * WALL_PROBE);
    m_spkLineBatch->AddLine(rkWorld.ApplyInverse(kP), rkWorld.ApplyInverse(kDown), kCyan);
    m_spkLineBatch->AddLine(rkWorld.ApplyInverse(kP), rkWorld.ApplyInverse(kAhead), kCyan);
}

// Empty because Move does the whole motion from the velocity; there are no forces or momentum to
// integrate.
void ActorP::Integrate(double)
{
}

void ActorP::ApplyAngularDrag(double)
{
}

void ActorP::ApplyLinearDrag(double)
{
}

void ActorP::AddVelocity(const Wm3::Vector3d& rkDv, double)
{
    if (IsActive())
        m_kVelocity += rkDv;
}

void ActorP::Teleport(const Wm3::Matrix3d& rkOrientation, const Wm3::Vector3d& rkPosition)
{
    // Both slots take the pose, so neither the next commit nor the frame blend sweeps the actor in
    // from its old place.
    for (int i = 0; i < 2; ++i)
    {
        m_akPosition[i] = rkPosition;
        m_akOrientation[i] = rkOrientation;
    }
    m_kVelocity = Wm3::Vector3d();
    m_kAngularVelocity = Wm3::Vector3d();
}
