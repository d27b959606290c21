#include "bx/physics/ActorP.h"

#include "bx/physics/SystemP.h"

ActorP::ActorP() : m_bInSystem(false)
{
    SetActive(true);
    SetSkipsBodyUpdate(true);
}

void ActorP::AddToSystem(SystemP* pkWorld)
{
    SetCollisionWorld(pkWorld->GetCollisionWorld());
    pkWorld->AddObject(this);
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
