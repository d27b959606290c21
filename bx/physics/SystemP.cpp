// The order of the passes below, and the order of bodies and objects inside
// each pass, are part of the ride contract: stored rides are re-simulated and
// compared bit for bit, so reordering anything here changes stored ride
// times.
#include "bx/physics/SystemP.h"

#include "bx/physics/BikeWheelP.h"
#include "bx/physics/ObjectP.h"
#include "bx/physics/collision/System.h"

namespace {

// Gravity of the gravity pass: the single-precision -9.81 widened.
constexpr double kGravity = static_cast<double>(-9.81f);

}  // namespace

SystemP::SystemP(double dDt, bool bDebug, Collision::System* pkCollisionWorld)
    : m_dStartTime(0.0), m_dDt(dDt), m_bDebug(bDebug), m_uiStepCount(0), m_bHold(false), m_bSingleStep(false),
      m_pkCollisionWorld(pkCollisionWorld)
{
}

SystemP::~SystemP()
{
    // An object's destructor may still reach the objects after it (the bike
    // takes its rider out of the world), so they go in list order.
    for (ObjectP* pkObject : m_kObjects)
        delete pkObject;
}

BodyGroupP& SystemP::AddBodyGroup()
{
    return m_kBodyGroups.emplace_back();
}

void SystemP::AddObject(ObjectP* pkObject)
{
    m_kObjects.push_back(pkObject);
}

void SystemP::AddWheel(BikeWheelP* pkWheel)
{
    m_kWheels.push_back(pkWheel);
}

void SystemP::Step()
{
    const double dDt = m_dDt;
    const double dT = m_dStartTime + static_cast<double>(m_uiStepCount) * dDt;
    const size_t uiObjects = m_kObjects.size();

    for (size_t g = 0; g < m_kBodyGroups.size(); ++g)
    {
        for (size_t b = 0; b < m_kBodyGroups[g].size(); ++b)
            m_kBodyGroups[g][b]->Integrate(dDt);
    }

    if (m_pkCollisionWorld)
        m_pkCollisionWorld->Step();

    for (size_t i = 0; i < uiObjects; ++i)
        m_kObjects[i]->StepForces(dT, dDt);
    for (size_t i = 0; i < uiObjects; ++i)
        m_kObjects[i]->HandleContacts(dDt, dT);
    for (size_t i = 0; i < uiObjects; ++i)
        m_kObjects[i]->StepControl(dT, dDt);

    for (size_t g = 0; g < m_kBodyGroups.size(); ++g)
    {
        for (size_t b = 0; b < m_kBodyGroups[g].size(); ++b)
        {
            ColliderP* pkBody = m_kBodyGroups[g][b];
            pkBody->ApplyAngularDrag(dDt);
            pkBody->ApplyLinearDrag(dDt);
            pkBody->AddVelocity(Wm3::Vector3d(dDt * 0.0, dDt * kGravity, dDt * 0.0), dDt);
        }
    }

    for (int iMove = 0; iMove < 2; ++iMove)
    {
        for (size_t i = 0; i < uiObjects; ++i)
            m_kObjects[i]->Move(dDt);
    }

    const size_t uiPostObjects = m_kObjects.size();
    for (size_t i = 0; i < uiPostObjects; ++i)
        m_kObjects[i]->PostStep(dT, dDt);
}

void SystemP::Update(double dFrameTime)
{
    for (BodyGroupP& rkGroup : m_kBodyGroups)
    {
        for (ColliderP* pkBody : rkGroup)
        {
            if (!pkBody->SkipsBodyUpdate())
                pkBody->UpdateScene(dFrameTime, m_dDt);
        }
    }
    for (size_t i = 0; i < m_kObjects.size(); ++i)
        m_kObjects[i]->UpdateScene(dFrameTime, m_dDt);

    for (BikeWheelP* pkWheel : m_kWheels)
        pkWheel->ClearForceRecords();
    for (ObjectP* pkObject : m_kObjects)
        pkObject->ClearForceRecords();
    for (BodyGroupP& rkGroup : m_kBodyGroups)
    {
        for (ColliderP* pkBody : rkGroup)
            pkBody->ClearForceRecords();
    }
}
