// The order of operations below is part of the ride contract: stored rides
// are re-simulated and compared bit for bit, so changing a formula, the order
// of its terms, the order of the wheels or a constant's precision changes
// stored ride times.
#include "bx/physics/BikeP.h"

#include "bx/physics/RiderP.h"
#include "bx/physics/BikeWheelP.h"
#include "bx/physics/RigidBodyP.h"
#include "bx/physics/SystemP.h"
#include "bx/physics/collision/ConvexHullObject.h"
#include "bx/physics/collision/ObjectPair.h"
#include "bx/physics/collision/System.h"
#include "platform/wm3/math/Math.h"

namespace {

constexpr double kInertia = 30.0;
constexpr double kFrontSprungMass = 15.0;
constexpr double kRearSprungMass = 22.0;
// Force sub-passes per step.
constexpr int kForcePasses = 3;
// A summed hull penetration up to this length (single precision) moves
// nothing.
constexpr float kPenetrationThreshold = 0.005f;
// A tyre that slips sideways faster than this skids.
constexpr double kSkidSpeed = 10.0;
// These two shape the loss of grip in StepTyres: each unit of slip beyond the limit takes a sixth
// off the scale, and the scale does not fall below 0.01.
constexpr double kGripScaleDivisor = 6.0;
constexpr double kSmallestGripScale = 0.01;
constexpr double kSprungMassGravity = 9.81;
constexpr double kSprungMassRebound = 0.8;
constexpr double kSprungMassSpringFactor = 0.5;
// Velocities are set with this step by SetTransform.
constexpr double kTransformDt = 0.01;
// The count a wheel on an undrivable surface sets.
constexpr int kUndrivableBadWheelCount = 4;

const char* const kRidingRiderNames[] = {"biker_male", "biker_female", "biker_shadow"};

// Returns the first node found in the order of the name list, or null when the scene is null or
// holds none of them as a Spatial. An object of another type under one of the names is passed
// over.
Wm3::Spatial* FindRidingRiderNode(Wm3::Spatial* pkScene)
{
    if (!pkScene)
        return nullptr;
    for (const char* acName : kRidingRiderNames)
    {
        Wm3::Object* pkFound = pkScene->GetObjectByName(acName);
        if (pkFound && pkFound->IsDerived(Wm3::Spatial::TYPE))
            return static_cast<Wm3::Spatial*>(pkFound);
    }
    return nullptr;
}

}  // namespace

// Builds the main body first, since both wheels are created on it, then the sprung masses, the
// debug lines and the rider. The hull is made here but enters a collision world only through
// AddHullToWorld. The caller's seed feeds m_kNoise1, while m_kNoise2 starts from 0 for each bike.
BikeP::BikeP(Wm3::Spatial* pkScene, Wm3::Node* pkDebugNode, Wm3::Spatial* pkCrashRiderModel, SystemP* pkWorld,
             unsigned int uiSeed, bool bBeginner)
    : ObjectP(pkDebugNode), m_iPedalInput(0), m_bCrashed(false), m_bUpAgain(false), m_spkScene(pkScene),
      m_pkRider(nullptr), m_kVisualOrientation(Wm3::Matrix3d::IDENTITY),
      m_kPreviousVisualOrientation(Wm3::Matrix3d::IDENTITY), m_iSteeringInput(0), m_kNoise1(uiSeed), m_kNoise2(0),
      m_spkCrashRiderModel(pkCrashRiderModel), m_dLeanFilter(0.0), m_iBadWheelCount(0), m_bBeginner(bBeginner),
      m_bDebugContact(false), m_bJumpHeld(false), m_dJumpCharge(0.0), m_dStepTime(0.0), m_dStepDt(0.0),
      m_bForcedBrake(false), m_dSteeringAngle(0.0), m_adPreviousSpinAngle{0.0, 0.0}, m_adSpinAngle{0.0, 0.0},
      m_adSpinRate{0.0, 0.0}, m_adNoise{0.0, 0.0}, m_adPreviousNoise{0.0, 0.0}, m_bWheelDown(true),
      m_kCrashedPositionOffset(0.0, -0.5, 0.0)
{
    // Both boxes measure 0.4 by 1.0 by 1.6; the crashed one sits 1.0 lower, from -0.5 to 0.5 in
    // height instead of 0.5 to 1.5.
    m_kUprightShape.MakeBox(Wm3::Vector3f(-0.2f, 0.5f, -0.7f), Wm3::Vector3f(0.2f, 1.5f, 0.9f));
    m_kCrashedShape.MakeBox(Wm3::Vector3f(-0.2f, -0.5f, -0.7f), Wm3::Vector3f(0.2f, 0.5f, 0.9f));
    m_spkRidingRiderNode = FindRidingRiderNode(pkScene);

    m_pkHull = std::make_unique<Collision::ConvexHullObject>();
    m_pkHull->SetHull(&m_kUprightShape);
    // Contacts are recorded for the debug display only, so this stays off without a debug node.
    m_pkHull->SetRecordContacts(pkDebugNode != nullptr);
    m_pkHull->SetNormalMode(Collision::ConvexHullObject::NORMAL_NEAREST);
    m_pkHull->SetGroup(2u);
    m_pkHull->SetMask(1u);
    // DYNAMIC is added to the flags the object already has; a plain assignment would clear them.
    m_pkHull->SetFlags(m_pkHull->GetFlags() | Collision::Object::DYNAMIC);
    SetCollisionObject(m_pkHull.get());

    BodyGroupP& rkGroup = pkWorld->AddBodyGroup();
    m_pkMainBody.reset(RigidBodyP::Create(rkGroup, Wm3::Matrix3d::Diagonal(kInertia, kInertia, kInertia), MASS,
                                          BASE_DRAG, ANGULAR_DRAG, Wm3::Vector3d()));
    const Wm3::Vector3d kAxle(1.0, 0.0, 0.0);
    // Positive z is forward: the mounts at 0.745 and -0.49 put the wheels 1.235 apart, at the same
    // height.
    m_pkFrontWheel.reset(
        BikeWheelP::Create(pkWorld, m_pkMainBody.get(), WHEEL_RADIUS, kAxle, Wm3::Vector3d(0.0, 0.359, 0.745)));
    m_pkRearWheel.reset(
        BikeWheelP::Create(pkWorld, m_pkMainBody.get(), WHEEL_RADIUS, kAxle, Wm3::Vector3d(0.0, 0.359, -0.49)));
    m_kRearSprungMass.m_dMass = kRearSprungMass;
    m_kRearSprungMass.m_kLever = Wm3::Vector3d(0.0, 0.0, -LEVER);
    m_kFrontSprungMass.m_dMass = kFrontSprungMass;
    m_kFrontSprungMass.m_kLever = Wm3::Vector3d(0.0, 0.0, LEVER);
    pkWorld->AddObject(this);

    if (pkDebugNode)
    {
        m_spkLineBatch = new Wm3::LineBatch;
        pkDebugNode->AttachChild(m_spkLineBatch);
    }

    // The rider joins the world at once but stays disabled, so it does not move as an actor until
    // it is enabled.
    m_pkRider = new RiderP;
    m_pkRider->AddToSystem(pkWorld);
    m_pkRider->Disable();
    m_pkRider->SetDebugDraw(pkDebugNode != nullptr);
    if (pkCrashRiderModel)
    {
        Wm3::Object* pkSkeleton = pkCrashRiderModel->GetObjectByName("bkn_c");
        // Without a crash model, or without this node in it, the rider simply gets no skeleton.
        if (pkSkeleton && pkSkeleton->IsDerived(Wm3::Spatial::TYPE))
            m_pkRider->SetSkeleton(static_cast<Wm3::Spatial*>(pkSkeleton));
    }
}

// The hull leaves the collision world before it is freed, which would otherwise keep a pointer to
// a dead object. The rider is taken out of its world here but not deleted.
BikeP::~BikeP()
{
    m_pkRider->RemoveFromSystem();
    if (GetCollisionWorld())
        GetCollisionWorld()->RemoveObject(m_pkHull.get());
    m_pkHull.reset();
}

// Repeats rays, suspension and tyres three times over the same dDt, each pass working on the
// velocities the one before it left. Within a pass both rays come first, because the springs and
// the tyres use their hits.
void BikeP::StepForces(double, double dDt)
{
    for (int iPass = 0; iPass < kForcePasses; ++iPass)
    {
        for (BikeWheelP* pkWheel : {m_pkFrontWheel.get(), m_pkRearWheel.get()})
        {
            // The passes change velocities and the next pose, never the
            // collision world: a later pass's ray of the same bits keeps the
            // first pass's answer.
            pkWheel->CastRay(GetCollisionWorld(), iPass > 0);
            // The count is set, not added to, so two wheels on such ground over three passes still
            // leave it at 4.
            if (pkWheel->HitsUndrivable())
                m_iBadWheelCount = kUndrivableBadWheelCount;
        }
        StepSuspension(dDt);
        StepTyres(dDt);
    }
}

// Applies both springs, then stops the body at the wheels whose suspension has bottomed out. The
// bottoming impulses are worked out for both wheels before one is applied, so the rear wheel's
// share does not depend on the front one's effect.
void BikeP::StepSuspension(double dDt)
{
    BikeWheelP* const apkWheel[2] = {m_pkFrontWheel.get(), m_pkRearWheel.get()};
    unsigned int uiBottomed = 0;
    for (BikeWheelP* pkWheel : apkWheel)
    {
        pkWheel->ApplySpring(dDt);
        if (pkWheel->IsBottomed())
            ++uiBottomed;
    }
    if (uiBottomed == 0)
        return;

    // Each bottomed wheel's impulse against the ground, summed, divided by
    // the count, and applied once more divided by it at every bottomed
    // wheel: two bottomed wheels apply a quarter of the sum each.
    const Wm3::Vector3d kUp(0.0, 1.0, 0.0);
    Wm3::Vector3d kSum;
    for (BikeWheelP* pkWheel : apkWheel)
    {
        if (!pkWheel->IsBottomed())
            continue;
        const Wm3::Vector3d kTop = pkWheel->GetTopWorldPoint();
        const RigidBodyP::ContactImpulse kImpulse = m_pkMainBody->ComputeContactImpulse(
            m_pkMainBody->GetPointVelocity(kTop), BOTTOM_RESTITUTION, kTop, kUp);
        // A size of zero or less means there is nothing to push against at this wheel. It adds
        // nothing to the sum, though the wheel still counts in uiBottomed.
        if (kImpulse.m_dSize > 0.0)
            kSum += kImpulse.m_kImpulse;
    }
    const double dCount = static_cast<double>(uiBottomed);
    // With a sum of 80 and two bottomed wheels this gives 40, and the division below gives 20 for
    // each wheel; a single bottomed wheel gets the full 80. Folding the two divisions into one
    // could change the last bits of the result.
    kSum = kSum * (1.0 / dCount);
    for (BikeWheelP* pkWheel : apkWheel)
    {
        if (pkWheel->IsBottomed())
            m_pkMainBody->ApplyImpulseAtPoint(pkWheel->GetTopWorldPoint(), kSum / dCount, dDt);
    }
}

// Brakes both wheels by rolling drag, then takes away their sideways speed as far as the grip
// allows. One scale is chosen from the slip of both wheels before an impulse is applied, and the
// impulses then follow in the order front, rear.
void BikeP::StepTyres(double dDt)
{
    BikeWheelP* const apkWheel[2] = {m_pkFrontWheel.get(), m_pkRearWheel.get()};
    for (BikeWheelP* pkWheel : apkWheel)
        pkWheel->ApplyRollingDrag(dDt);
    // Sideways grip needs both wheels on the ground; with one in the air neither wheel gets a grip
    // impulse, though rolling drag has already been applied.
    if (!m_pkFrontWheel->IsHit() || !m_pkRearWheel->IsHit())
        return;

    // Both wheels' contact axles and mounts, taken once: the impulses below
    // change velocities, never the current pose they are taken from.
    const Wm3::Vector3d akAxle[2] = {apkWheel[0]->GetContactAxle(), apkWheel[1]->GetContactAxle()};
    const Wm3::Vector3d akMount[2] = {apkWheel[0]->GetMountWorldPoint(), apkWheel[1]->GetMountWorldPoint()};

    // The first wheel whose sideways slip exceeds its grip limit scales
    // both wheels' grip impulses down.
    double dScale = 1.0;
    for (int i = 0; i < 2; ++i)
    {
        const BikeWheelP* pkWheel = apkWheel[i];
        const double dLateral = Wm3::Mathd::FAbs(m_pkMainBody->GetPointVelocity(akMount[i]).Dot(akAxle[i]));
        const double dGrip = pkWheel->GetSlopeGrip() * pkWheel->GetGripFactor() * pkWheel->GetGrip();
        if (dGrip < dLateral)
        {
            // With a grip limit of 2 and a slip of 5 the scale is 1 - 3 / 6 = 0.5. From an excess
            // of 6 upwards the formula gives zero or less, and the floor keeps the impulse from
            // vanishing or changing sign.
            dScale = 1.0 - (dLateral - dGrip) / kGripScaleDivisor;
            if (dScale < kSmallestGripScale)
                dScale = kSmallestGripScale;
            // The front wheel is tested first, so when it slips the rear one is not looked at,
            // even if it slips more.
            break;
        }
    }

    for (int i = 0; i < 2; ++i)
    {
        BikeWheelP* pkWheel = apkWheel[i];
        const Wm3::Vector3d& kAxle = akAxle[i];
        const Wm3::Vector3d& kMount = akMount[i];
        // Measured again rather than kept from the loop above: the front wheel's impulse has
        // changed the body's velocity by the time the rear wheel is handled.
        const double dLateral = m_pkMainBody->GetPointVelocity(kMount).Dot(kAxle);
        const double dInverseMass = m_pkMainBody->GetInverseMassAtPoint(kMount, kAxle);
        pkWheel->SetLateralSpeed(Wm3::Mathd::FAbs(dLateral));
        // The flag is used up by the first wheel that gets here, which skips its skid test once;
        // the tests after it run as usual.
        if (m_bUpAgain)
            m_bUpAgain = false;
        else if (pkWheel->GetLateralSpeed() > kSkidSpeed)
            pkWheel->SetSkidding(true);
        // At scale 1 the impulse cancels the sideways speed at the mount. A speed of 2 with an
        // inverse mass of 0.01 gives -200; at scale 0.5 it is -100 and half the speed remains.
        const Wm3::Vector3d kImpulse = kAxle * (dLateral * -1.0 * dScale / dInverseMass);
        m_pkMainBody->ApplyImpulseAtPoint(kMount, kImpulse, dDt);
        m_pkMainBody->AddForce(kMount, kImpulse, pkWheel->GetMaterialIndex());
    }
}

// Resolves the hull's contacts in two rounds: all penetrations are first summed into one position
// correction, then each contact changes the velocity in pair order. Later contacts see the
// velocity that the earlier ones left, so the pair order affects the result.
bool BikeP::HandleContacts(double dDt, double)
{
    Wm3::Vector3f kPenetration;
    const Collision::ObjectPair* pkLast = nullptr;
    for (int i = 0; i < m_pkHull->GetPairQuantity(); ++i)
    {
        const Collision::ObjectPair* pkPair = m_pkHull->GetPair(i);
        if (!pkPair->m_bCollided)
            continue;
        kPenetration += pkPair->m_kInfo.m_kPenetration;
        pkLast = pkPair;
    }
    // The sum is a vector, so opposite pushes cancel: 0.02 from the left and 0.02 from the right
    // leave nothing to correct.
    const bool bPushed = kPenetration.Length() > kPenetrationThreshold;
    if (GetSceneNode())
    {
        m_bDebugContact = bPushed;
        if (bPushed)
        {
            Wm3::Vector3f kDirection = kPenetration;
            kDirection.Normalize();
            // pkLast cannot be null here, because without a collided pair the sum is zero and
            // bPushed is false.
            m_kDebugContactPoint = Wm3::Vector3d(pkLast->m_kInfo.m_kPoint);
            m_kDebugContactEnd = Wm3::Vector3d(kDirection) + m_kDebugContactPoint;
        }
    }
    if (bPushed)
        m_pkMainBody->AddPositionCorrection(Wm3::Vector3d(kPenetration));

    for (int i = 0; i < m_pkHull->GetPairQuantity(); ++i)
    {
        const Collision::ObjectPair* pkPair = m_pkHull->GetPair(i);
        if (!pkPair->m_bCollided)
            continue;
        const Wm3::Vector3d kNormal(pkPair->m_kInfo.m_kNormal);
        const Wm3::Vector3d kPoint(pkPair->m_kInfo.m_kPoint);
        const RigidBodyP::ContactImpulse kImpulse = m_pkMainBody->ComputeContactImpulse(
            m_pkMainBody->GetPointVelocity(kPoint), HULL_RESTITUTION, kPoint, kNormal);
        if (m_bCrashed)
        {
            // A crashed bike takes the impulse at the contact point, so a hit can also set it
            // turning.
            if (kImpulse.m_dSize > 0.0)
                m_pkMainBody->ApplyImpulseAtPoint(kPoint, kImpulse.m_kImpulse, dDt);
            // Friction against the velocity, scaled by how little of it
            // points into the surface.
            Wm3::Vector3d kDirection = m_pkMainBody->GetVelocity();
            kDirection.Normalize();
            const Wm3::Vector3d kInward(-pkPair->m_kInfo.m_kNormal);
            const double dAlong = -Wm3::Mathd::FAbs(kDirection.Dot(kInward));
            // The factor 1 - |cos| enters twice, here and through the dot product below. Sliding
            // along the surface gives full friction, a velocity straight into it gives none, and a
            // cosine of 0.5 gives 0.5 * 0.5 = 0.25 of it.
            const Wm3::Vector3d kFriction = kDirection + kDirection * dAlong;
            const double dFriction = CRASHED_FRICTION * m_pkMainBody->GetVelocity().Dot(kFriction);
            m_pkMainBody->AddVelocity(-kFriction * dFriction * dDt, dDt);
        }
        else if (kImpulse.m_dSize > 0.0)
        {
            // While riding, the impulse changes only the linear velocity: hull contacts push the
            // bike but do not turn it.
            m_pkMainBody->AddVelocity(kImpulse.m_kImpulse * m_pkMainBody->GetInverseMass(), dDt);
        }
    }
    return true;
}

// Takes the centre offset, turned into the world by the body's full orientation, off the body's
// position. The levelled frame from GetOrientation would give another point whenever the offset is
// not zero and the bike leans.
Wm3::Vector3d BikeP::GetPosition() const
{
    return m_pkMainBody->GetPosition() - m_pkMainBody->GetOrientation() * m_pkMainBody->GetCentreOffset();
}

Wm3::Vector3d BikeP::GetNextPosition() const
{
    return m_pkMainBody->GetNextPosition() - m_pkMainBody->GetNextOrientation() * m_pkMainBody->GetCentreOffset();
}

// Heading and pitch of the body without its lean. The hull is placed with this frame, so the
// collision box stays level sideways however the body is rolled.
Wm3::Matrix3d BikeP::GetOrientation() const
{
    return LevelFrame(m_pkMainBody->GetOrientation());
}

Wm3::Matrix3d BikeP::GetNextOrientation() const
{
    return LevelFrame(m_pkMainBody->GetNextOrientation());
}

Wm3::Vector3d BikeP::GetVelocity() const
{
    return m_pkMainBody->GetVelocity();
}

Wm3::Vector3d BikeP::GetAngularVelocity() const
{
    return m_pkMainBody->GetAngularVelocity();
}

Wm3::Vector3d BikeP::GetAcceleration() const
{
    return m_pkMainBody->GetAcceleration();
}

// Keeps the forward column and builds a horizontal side and an up vector around it, which drops
// the roll. Forward (0, 0, 1) gives side (1, 0, 0) and up (0, 1, 0). Forward must be of unit
// length, since it is used as it is, and not vertical: (0, 1, 0) would give a side of length zero.
Wm3::Matrix3d BikeP::LevelFrame(const Wm3::Matrix3d& rkOrientation)
{
    const Wm3::Vector3d kForward = rkOrientation.GetColumn(2);
    Wm3::Vector3d kSide(kForward.Z(), 0.0, -kForward.X());
    kSide.Normalize();
    Wm3::Vector3d kUp = kForward.Cross(kSide);
    kUp.Normalize();
    return Wm3::Matrix3d(kSide, kUp, kForward);
}

// Places the bike at rest. The current and previous visual orientations both take the new value
// and the lean filter is cleared, so nothing of the old pose carries over into them. The hull is
// not moved here; UpdateHull does that.
void BikeP::SetTransform(const Wm3::Matrix3d& rkOrientation, const Wm3::Vector3d& rkPosition)
{
    m_pkMainBody->Teleport(rkOrientation, rkPosition);
    m_pkMainBody->SetVelocities(Wm3::Vector3d(), Wm3::Vector3d(), kTransformDt);
    m_kVisualOrientation = rkOrientation;
    m_kPreviousVisualOrientation = rkOrientation;
    m_dLeanFilter = 0.0;
}

void BikeP::ClearForces()
{
    ClearForceRecords();
    m_pkFrontWheel->ClearForceRecords();
    m_pkRearWheel->ClearForceRecords();
}

PhysicsSnapshot BikeP::GetSnapshot() const
{
    PhysicsSnapshot kSnapshot;
    kSnapshot.m_kPosition = Wm3::Vector3f(GetPosition());
    kSnapshot.m_kVelocity = Wm3::Vector3f(m_pkMainBody->GetVelocity());
    // Derived from the angular momentum and the world inverse inertia rather than read from
    // GetAngularVelocity.
    kSnapshot.m_kAngularVelocity =
        Wm3::Vector3f(m_pkMainBody->GetWorldInverseInertia() * m_pkMainBody->GetAngularMomentum());
    return kSnapshot;
}

// Writes the snapshot alone, in single precision; the sprung masses, wheel spin and noise are not
// added to the stream here.
void BikeP::WriteState(Wm3::OutputStream& rkStream) const
{
    GetSnapshot().Write(rkStream);
}

Wm3::Matrix4f BikeP::GetHullTransform() const
{
    return Wm3::Matrix4f(Wm3::Matrix3f(GetOrientation()), Wm3::Vector3f(GetPosition()));
}

// Enters the hull at the bike's current pose and remembers the world, which UpdateHull and the
// destructor need in order to reach the hull there again.
void BikeP::AddHullToWorld(Collision::System* pkCollisionWorld)
{
    pkCollisionWorld->AddObject(m_pkHull.get(), GetHullTransform());
    SetCollisionWorld(pkCollisionWorld);
}

// Copies the current pose to the collision world, so it has to run after the pose has changed and
// before a query relies on it. Without a collision world it does nothing.
void BikeP::UpdateHull()
{
    if (GetCollisionWorld())
        GetCollisionWorld()->UpdateObject(m_pkHull.get(), GetHullTransform());
}

// Moves one sprung mass along its axis for a step: gravity and the bike's acceleration change its
// speed, a spring pulls it to its rest position, and the momentum it gains from that is returned
// to the body when bReacts is set. The mass keeps its position and speed between calls.
void BikeP::StepSprungMass(const Wm3::Matrix3d& rkVisual, bool bReacts, const Wm3::Vector3d& rkGroundNormal,
                           double dDt, const Wm3::Vector3d& rkAcceleration, SprungMassP& rkMass)
{
    rkMass.m_dPreviousPosition = rkMass.m_dPosition;
    // The mass feels gravity less the bike's own acceleration: in free fall, at -9.81, the
    // vertical part is 9.81 - 9.81 = 0. Writing 0.0 - x gives +0 for x = 0 where -x would give -0,
    // a difference in the stored bits.
    const Wm3::Vector3d kGravity(0.0 - rkAcceleration.X(), -rkAcceleration.Y() - kSprungMassGravity,
                                 0.0 - rkAcceleration.Z());
    // The transpose of a rotation is its inverse, so this turns the world vector into the bike's
    // frame, where the axis is given.
    const Wm3::Vector3d kLocal = rkVisual.Transpose() * kGravity;
    const double dFree = kLocal.Dot(rkMass.m_kAxis) * dDt + rkMass.m_dVelocity;
    // dFree is the speed without the spring and dSprung the speed with it; their difference is
    // what the spring contributes in this step.
    const double dSprung =
        dFree + dDt * ((rkMass.m_dRestPosition - rkMass.m_dPosition) * rkMass.m_dStiffness * kSprungMassSpringFactor /
                       rkMass.m_dMass);
    rkMass.m_dVelocity = dSprung;
    // Speeds that are not above zero keep 80 percent: -0.5 becomes -0.4, while 0.5 stays. The
    // negated comparison also sends a NaN through this branch.
    if (!(dSprung > 0.0))
        rkMass.m_dVelocity = kSprungMassRebound * dSprung;
    // The change against the free speed times the mass, and so an impulse despite the name: free
    // -1, final -0.4 and mass 15 give 9.
    const double dForce = (rkMass.m_dVelocity - dFree) * rkMass.m_dMass;
    // The position moves with the speed just computed, not the old one; swapping the two steps
    // would change the motion.
    rkMass.m_dPosition += dDt * rkMass.m_dVelocity;

    Wm3::Vector3d kDirection = rkVisual * rkMass.m_kAxis;
    // Only the part of the axis along the ground normal passes the reaction on, so a tilted bike
    // gets no sideways push. The vector is shortened too: a cosine of 0.9 passes on 0.9 of the
    // impulse.
    if (bReacts)
        kDirection = rkGroundNormal * rkGroundNormal.Dot(kDirection);
    const Wm3::Vector3d kPoint = m_pkMainBody->GetPosition() + rkVisual * rkMass.m_kLever;
    // The opposite sign makes this the reaction to what the mass gained, applied at its lever
    // ahead of or behind the body's centre.
    if (bReacts)
        m_pkMainBody->ApplyImpulseAtPoint(kPoint, kDirection * -dForce, dDt);
}

// Switches between riding and crashed: the flag selects the branch in HandleContacts, and the
// wheels are enabled exactly while the bike is not crashed. The hull's shape and the rider are not
// touched here.
void BikeP::SetCrashedFlags(bool bCrashed)
{
    m_bCrashed = bCrashed;
    m_pkFrontWheel->SetEnabled(!bCrashed);
    m_pkRearWheel->SetEnabled(!bCrashed);
}
