// The order of operations in this file is part of the ride contract: the
// order of a hull's pairs is the order its contacts are summed and applied
// in; objects are walked in list order, cells in link order.
// Stored rides re-simulate to the same times only while it stays as it is:
// single precision throughout, no unordered container, no order taken from
// pointer values.
#include "bx/physics/collision/System.h"

#include "base/log/Log.h"
#include "bx/physics/collision/Grid2D.h"
#include "bx/physics/collision/InnerCell2D.h"
#include "bx/physics/collision/Object.h"
#include "bx/physics/collision/ObjectLink.h"
#include "bx/physics/collision/RaySegmentInfo.h"
#include "bx/physics/collision/SpatialBuild.h"
#include "bx/physics/collision/TriangleTestCount.h"

namespace Collision {

namespace {

constexpr float kNoHitFraction = 1.05f;

Object* ObjectOf(ListNode* pkNode)
{
    return static_cast<ObjectLink*>(pkNode)->m_pkObject;
}

bool NamesObject(const std::vector<ObjectPair*>& rkPairs, const Object* pkObject)
{
    for (const ObjectPair* pkPair : rkPairs)
    {
        if (pkPair->m_pkFirst == pkObject || pkPair->m_pkSecond == pkObject)
            return true;
    }
    return false;
}

}  // namespace

System::System()
{
    m_kPairs.reserve(PAIR_CAPACITY);
}

System::~System()
{
    while (m_kObjects.IsLinked())
    {
        Object* pkObject = ObjectOf(m_kObjects.GetNext());
        pkObject->m_kPairs.clear();
        pkObject->m_kWorldLink.Unlink();
    }
    // Releasing the grid takes every object out of its cells.
    m_spkSpatial = nullptr;
}

void System::Step()
{
    m_kPairs.clear();
    size_t uiPairBound = 0;
    for (ListNode* pkNode = m_kObjects.GetNext(); pkNode != &m_kObjects; pkNode = pkNode->GetNext())
    {
        Object* pkObject = ObjectOf(pkNode);
        pkObject->m_kPairs.clear();
        if (pkObject->m_bRecordContacts)
            pkObject->m_iContactQuantity = 0;
        // Room for every pair this step can make, taken before any pointer to
        // a pair is handed out: one per object of each of the object's cells
        // and one with the soup per cell.
        for (int c = 0; c < pkObject->GetCellQuantity(); ++c)
        {
            ++uiPairBound;
            const ListNode& rkList = pkObject->GetCell(c)->GetObjectList();
            for (const ListNode* pkMember = rkList.GetNext(); pkMember != &rkList; pkMember = pkMember->GetNext())
                ++uiPairBound;
        }
    }
    if (uiPairBound > m_kPairs.capacity())
        m_kPairs.reserve(uiPairBound);

    // Object pairs.
    for (ListNode* pkNode = m_kObjects.GetNext(); pkNode != &m_kObjects; pkNode = pkNode->GetNext())
    {
        Object* pkSeeker = ObjectOf(pkNode);
        for (int c = 0; c < pkSeeker->GetCellQuantity(); ++c)
        {
            ListNode& rkList = pkSeeker->GetCell(c)->GetObjectList();
            for (ListNode* pkMember = rkList.GetNext(); pkMember != &rkList; pkMember = pkMember->GetNext())
            {
                Object* pkFound = ObjectOf(pkMember);
                if ((pkSeeker->m_uiMask & pkFound->m_uiGroup) == 0 || NamesObject(pkSeeker->m_kPairs, pkFound))
                    continue;
                ObjectPair& rkPair = m_kPairs.emplace_back();
                rkPair.m_pkFirst = pkSeeker;
                rkPair.m_pkSecond = pkFound;
                pkSeeker->m_kPairs.push_back(&rkPair);
                if ((pkFound->m_uiFlags & Object::DYNAMIC) != 0)
                    pkFound->m_kPairs.push_back(&rkPair);
            }
        }
    }

    // Static contacts, one per cell of each object.
    for (ListNode* pkNode = m_kObjects.GetNext(); pkNode != &m_kObjects; pkNode = pkNode->GetNext())
    {
        Object* pkObject = ObjectOf(pkNode);
        for (int c = 0; c < pkObject->GetCellQuantity(); ++c)
        {
            const InnerCell2D* pkCell = pkObject->GetCell(c);
            ObjectPair& rkPair = m_kPairs.emplace_back();
            rkPair.m_pkFirst = pkObject;
            pkObject->m_kPairs.push_back(&rkPair);
            const unsigned int* auiTriangles = nullptr;
            const int iTriangles =
                pkCell->GetHullCandidates(pkObject->GetWorldBox(), m_kMarks, m_kCandidates, auiTriangles);
            TriangleTestCount::s_uiHullTests += static_cast<uint64_t>(iTriangles);
            if (pkObject->CollideStatic(rkPair.m_kInfo, pkCell->GetSoup(), auiTriangles, iTriangles))
            {
                rkPair.m_bCollided = true;
                rkPair.m_kInfo.MoveToWorld(pkObject->m_kTransform);
            }
        }
    }

    // Object contacts.
    for (ObjectPair& rkPair : m_kPairs)
    {
        if (!rkPair.m_pkSecond)
            continue;
        Object* pkLeader = rkPair.m_pkFirst;
        Object* pkOther = rkPair.m_pkSecond;
        if (!pkLeader->AcceptsType(pkOther->GetType()))
        {
            if (!pkOther->AcceptsType(pkLeader->GetType()))
                continue;
            pkLeader = rkPair.m_pkSecond;
            pkOther = rkPair.m_pkFirst;
        }
        rkPair.m_bCollided = pkLeader->CollideObject(rkPair.m_kInfo, *pkOther);
        if (rkPair.m_bCollided)
            rkPair.m_kInfo.MoveToWorld(pkLeader->m_kTransform);
    }
}

bool System::RemoveObject(Object* pkObject)
{
    if (pkObject->m_kWorldLink.IsLinked())
    {
        pkObject->m_kWorldLink.Unlink();
        pkObject->m_kPairs.clear();
    }
    if (m_spkSpatial)
        return m_spkSpatial->Remove(pkObject);
    return false;
}

void System::UpdateObject(Object* pkObject, const Wm3::Matrix4f& rkTransform)
{
    if (m_spkSpatial)
        m_spkSpatial->Update(pkObject, rkTransform);
}

bool System::SegmentQuery(RaySegmentInfo& rkInfo, const Wm3::Vector3f& rkFrom, const Wm3::Vector3f& rkTo,
                          unsigned int uiMask)
{
    rkInfo.m_fFraction = kNoHitFraction;
    return m_spkSpatial && m_spkSpatial->SegmentQuery(rkInfo, rkFrom, rkTo, uiMask);
}

SpatialInterface* System::CreateSpatial(const SpatialBuild& rkBuild)
{
    Grid2D* pkGrid = new Grid2D;
    if (!pkGrid->Build(rkBuild))
    {
        delete pkGrid;
        return nullptr;
    }
    return pkGrid;
}

bool System::BuildSpatial(const SpatialBuild& rkBuild)
{
    m_spkSpatial = CreateSpatial(rkBuild);
    if (!m_spkSpatial)
    {
        Wm3::LogError("Collision.System: no collision grid built; the world files nothing and reports no hit");
        return false;
    }
    return true;
}

bool System::AddStatic(const PolySoup* pkSoup)
{
    return m_spkSpatial && m_spkSpatial->InsertStatic(pkSoup);
}

void System::AddObject(Object* pkObject, const Wm3::Matrix4f& rkTransform)
{
    if ((pkObject->m_uiFlags & Object::DYNAMIC) != 0 && !pkObject->m_kWorldLink.IsLinked())
    {
        ListNode* pkFirst = m_kObjects.GetNext();
        pkObject->m_kWorldLink.LinkAfter(pkFirst);
    }
    if (m_spkSpatial)
        m_spkSpatial->InsertDynamic(pkObject, rkTransform);
}

}  // namespace Collision
