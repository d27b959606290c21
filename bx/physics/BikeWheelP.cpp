// The order of operations below is part of the ride contract: stored rides
// are re-simulated and compared bit for bit, so changing a formula, the order
// of its terms or a constant's precision changes stored ride times.
#include "bx/physics/BikeWheelP.h"

#include "bx/physics/BikeP.h"
#include "bx/physics/RigidBodyP.h"
#include "bx/physics/SameBits.h"
#include "bx/physics/SystemP.h"
#include "bx/physics/collision/PhysMaterial.h"
#include "bx/physics/collision/System.h"
#include "platform/wm3/math/Math.h"

namespace {

// The spring's travel above the wheel: b = radius + 0.2f.
constexpr double kTravel = static_cast<double>(0.2f);
// A spring shorter than this fraction of b has bottomed out.
constexpr double kBottomFraction = static_cast<double>(0.4f);
constexpr double kStiffness = 8000.0;
constexpr double kDamping = 1000.0;
// The ray ends this far below the lowest point of the wheel.
constexpr double kRayBelowWheel = 0.05;
constexpr unsigned int kAllGroups = 0xFFFFFFFFu;

// The table material of a hit and its index in the table; a hit on any other
// material counts as the table's first (street).
const PhysMaterial* MaterialOf(const Collision::Material* pkMaterial, int& riIndex)
{
    // Compared by address, so a copy of a table entry would count as street.
    PhysMaterial* akTable = PhysMaterial::GetTable();
    for (int i = 0; i < PhysMaterial::TABLE_QUANTITY; ++i)
    {
        if (pkMaterial == &akTable[i])
        {
            riIndex = i;
            return &akTable[i];
        }
    }
    riIndex = 0;
    return &akTable[0];
}

}  // namespace

// The slope cache starts as a true pair, 0 and its cube, so GetSlopeGrip needs no flag to mark it
// filled. The spring starts at its rest length, from which ApplySpring measures its first change.
BikeWheelP::BikeWheelP(RigidBodyP* pkMainBody, double dRadius, const Wm3::Vector3d& rkAxleAxis,
                       const Wm3::Vector3d& rkMountPoint)
    : m_kAxleAxis(rkAxleAxis), m_dRadius(dRadius), m_dGripFactor(INITIAL_GRIP_FACTOR), m_dLateralSpeed(0.0),
      m_bHit(false), m_dNegatedFraction(0.0), m_dRollingDrag(0.0), m_dGrip(0.0), m_pkMaterial(nullptr),
      m_iMaterialIndex(-1), m_bDrivable(true), m_bBottomed(false), m_dRestReferenceLength(0.0),
      m_dSpringLength(0.0), m_bEnabled(true), m_bSkid(false), m_kMountPoint(rkMountPoint),
      m_dRestLength(dRadius + kTravel), m_pkMainBody(pkMainBody), m_pkRayWorld(nullptr), m_bLevelFrameSet(false),
      m_dSlopeGripOf(0.0), m_dSlopeGrip(Wm3::Mathd::Pow(0.0, 3.0))
{
    m_kTopPoint = m_kMountPoint + Wm3::Vector3d(0.0, m_dRestLength, 0.0);
    m_dRestReferenceLength = m_dRestLength;
    m_dSpringLength = m_dRestLength;
}

BikeWheelP* BikeWheelP::Create(SystemP* pkWorld, RigidBodyP* pkMainBody, double dRadius,
                               const Wm3::Vector3d& rkAxleAxis, const Wm3::Vector3d& rkMountPoint)
{
    BikeWheelP* pkWheel = new BikeWheelP(pkMainBody, dRadius, rkAxleAxis, rkMountPoint);
    pkWorld->AddWheel(pkWheel);
    return pkWheel;
}

// Finds the ground under the wheel and keeps the answer in the members. ApplySpring and
// ApplyRollingDrag work from that answer, so the cast has to come before them.
void BikeWheelP::CastRay(Collision::System* pkCollisionWorld, bool bWorldUnchanged)
{
    m_bBottomed = false;
    if (!m_bEnabled || !pkCollisionWorld)
    {
        // Forgetting the world forces a fresh query when the wheel is enabled again.
        m_bHit = false;
        m_pkRayWorld = nullptr;
        return;
    }

    const Wm3::Matrix3d kR = m_pkMainBody->GetOrientation();
    const Wm3::Vector3d kUp = kR * Wm3::Vector3d(0.0, 1.0, 0.0);
    const Wm3::Vector3d kTop = GetTopWorldPoint();
    const double dReach = m_dRestLength + m_dRadius;
    const Wm3::Vector3d kEnd = kTop - kUp * dReach - Wm3::Vector3d(0.0, kRayBelowWheel, 0.0);
    // The end follows the tilted body, but the ray itself is vertical in the world and dReach
    // long, which lets ApplySpring turn the fraction into a distance.
    const Wm3::Vector3d kStart = kEnd + Wm3::Vector3d(0.0, dReach, 0.0);
    const Wm3::Vector3f kFrom(kStart);
    const Wm3::Vector3f kTo(kEnd);
    // The same ray in the same world meets the same answer, and everything
    // below is set from that answer alone.
    if (bWorldUnchanged && m_pkRayWorld == pkCollisionWorld && SameBits(kFrom, m_kRayFrom) && SameBits(kTo, m_kRayTo))
        return;
    m_kRayFrom = kFrom;
    m_kRayTo = kTo;
    m_pkRayWorld = pkCollisionWorld;
    m_bHit = pkCollisionWorld->SegmentQuery(m_kRay, kFrom, kTo, kAllGroups);
    // A miss leaves the material, normal and point of the last hit in place; only m_bHit tells
    // that they are old.
    if (!m_bHit)
        return;

    m_pkMaterial = MaterialOf(m_kRay.m_pkMaterial, m_iMaterialIndex);
    m_dRollingDrag = static_cast<double>(m_pkMaterial->GetRollingDrag());
    m_dGrip = static_cast<double>(m_pkMaterial->GetGrip());
    m_bDrivable = m_pkMaterial->GetDrivable() != 0;
    m_kContactNormal = Wm3::Vector3d(m_kRay.m_kNormal);
    m_kContactPoint = Wm3::Vector3d(m_kRay.m_kPoint);
    m_dNegatedFraction = -static_cast<double>(m_kRay.m_fFraction);
}

void BikeWheelP::ApplySpring(double dDt)
{
    if (!m_bHit)
    {
        // Off the ground the spring is at full length at once, so the next landing takes its
        // damping from there.
        m_dSpringLength = m_dRestReferenceLength;
        return;
    }
    // The fraction is stored negated, so this is reach * fraction - radius. With radius 0.3 and
    // rest length 0.5, a fraction of 0.875 gives 0.8 * 0.875 - 0.3 = 0.4; below 0.4 * 0.5 = 0.2
    // the spring has bottomed out.
    double dLength = -m_dRadius - (m_dRestLength + m_dRadius) * m_dNegatedFraction;
    const double dShortest = kBottomFraction * m_dRestLength;
    if (dShortest > dLength)
        m_bBottomed = true;
    if (dLength < dShortest)
        dLength = dShortest;
    if (dLength > m_dRestLength)
        dLength = m_dRestLength;
    const double dPrevious = m_dSpringLength;
    m_dSpringLength = dLength;
    // Pressed in by 0.1 and still, the spring gives 800. Shortening by 0.01 in a step of 0.01 adds
    // 1000; lengthening takes away and can turn the force negative. dDt must not be 0.
    const double dForce = (m_dRestLength - dLength) * kStiffness - ((dLength - dPrevious) / dDt) * kDamping;
    m_pkMainBody->ApplyForceAtPoint(GetTopWorldPoint(), m_kContactNormal * dForce, dDt);
}

void BikeWheelP::ApplyRollingDrag(double dDt)
{
    if (!m_bHit || !(m_dRollingDrag > 0.0))
        return;
    const Wm3::Vector3d kVelocity = m_pkMainBody->GetVelocity();
    const double dSpeed = kVelocity.Length();
    const Wm3::Vector3d kDirection =
        dSpeed > Wm3::Mathd::ZERO_TOLERANCE ? kVelocity / dSpeed : Wm3::Vector3d();
    // The force grows with the square of the speed: drag 0.5 at speed 10 gives 50 against the
    // motion.
    m_pkMainBody->ApplyForceAtPoint(m_pkMainBody->GetPosition(), kDirection * (-(m_dRollingDrag * dSpeed) * dSpeed),
                                    dDt);
}

Wm3::Vector3d BikeWheelP::GetTopWorldPoint() const
{
    return m_pkMainBody->GetPosition() + m_pkMainBody->GetOrientation() * m_kTopPoint;
}

Wm3::Vector3d BikeWheelP::GetMountWorldPoint() const
{
    return m_pkMainBody->GetPosition() + m_pkMainBody->GetOrientation() * m_kMountPoint;
}

Wm3::Vector3d BikeWheelP::GetAxle() const
{
    const Wm3::Matrix3d kOrientation = m_pkMainBody->GetOrientation();
    // The level frame is rebuilt only when the orientation's bits have changed. The axle axis
    // stays out of the cache, so a new steering angle counts at once.
    if (!m_bLevelFrameSet || !SameBits(kOrientation, m_kLevelFrameOf))
    {
        m_kLevelFrameOf = kOrientation;
        m_kLevelFrame = BikeP::LevelFrame(kOrientation);
        m_bLevelFrameSet = true;
    }
    return m_kLevelFrame * m_kAxleAxis;
}

Wm3::Vector3d BikeWheelP::GetContactAxle() const
{
    const Wm3::Vector3d kAxle = GetAxle();
    // Takes the axle into the ground plane without renormalizing: on flat ground (0.8, 0.6, 0)
    // becomes (0.8, 0, 0), shorter than 1.
    return kAxle - m_kContactNormal * kAxle.Dot(m_kContactNormal);
}

double BikeWheelP::GetSlopeGrip() const
{
    const double dUp = m_kContactNormal.Dot(Wm3::Vector3d(0.0, 1.0, 0.0));
    // The cube falls fast with the slope: flat ground gives 1, a 60 degree slope 0.5 cubed =
    // 0.125.
    if (!SameBits(dUp, m_dSlopeGripOf))
    {
        m_dSlopeGripOf = dUp;
        m_dSlopeGrip = Wm3::Mathd::Pow(dUp, 3.0);
    }
    return m_dSlopeGrip;
}
