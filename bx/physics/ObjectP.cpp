/*
 * Gives every step operation an empty body and every read-out a zero value, so a derived object
 * overrides just the passes it takes part in. AddForce alone changes state here: its records pile
 * up until ClearForceRecords empties them.
 */
#include "bx/physics/ObjectP.h"

ObjectP::ObjectP(Wm3::Spatial* pkSceneNode)
    : m_bActive(false), m_bSkipBodyUpdate(false), m_spkSceneNode(pkSceneNode), m_pkCollisionObject(nullptr),
      m_pkCollisionWorld(nullptr)
{
}

ObjectP::~ObjectP() = default;

void ObjectP::UpdateScene(double, double)
{
}

void ObjectP::PostStep(double, double)
{
}

void ObjectP::StepControl(double, double)
{
}

void ObjectP::StepForces(double, double)
{
}

void ObjectP::Move(double)
{
}

Wm3::Vector3d ObjectP::GetPosition() const
{
    return Wm3::Vector3d();
}

Wm3::Vector3d ObjectP::GetNextPosition() const
{
    return Wm3::Vector3d();
}

Wm3::Matrix3d ObjectP::GetOrientation() const
{
    // The zero matrix, not the identity: turning a vector by it gives zero.
    return Wm3::Matrix3d();
}

Wm3::Matrix3d ObjectP::GetNextOrientation() const
{
    return Wm3::Matrix3d();
}

Wm3::Vector3d ObjectP::GetVelocity() const
{
    return Wm3::Vector3d();
}

Wm3::Vector3d ObjectP::GetAngularVelocity() const
{
    return Wm3::Vector3d();
}

Wm3::Vector3d ObjectP::GetAcceleration() const
{
    return Wm3::Vector3d();
}

bool ObjectP::HandleContacts(double, double)
{
    return false;
}

void ObjectP::AddForce(const Wm3::Vector3d& rkPoint, const Wm3::Vector3d& rkImpulse, int iKind)
{
    // The record stores the impulse before the point, the reverse of the parameters; both are
    // vectors, so a swap would still compile.
    m_kForces.push_back(ForceRecord{rkImpulse, rkPoint, iKind});
}
