// The order of operations in this file is part of the ride contract: the
// cell's list order and its strict comparisons decide which of two equally
// near hits a wheel ray reports.
// Stored rides re-simulate to the same times only while it stays as it is:
// single precision throughout, no unordered container, no order taken from
// pointer values.
#include "bx/physics/collision/InnerCell2D.h"

#include "bx/physics/collision/Object.h"
#include "bx/physics/collision/ObjectLink.h"
#include "bx/physics/collision/PolySoup.h"
#include "bx/physics/collision/RaySegmentInfo.h"

namespace Collision {

const Wm3::Rtti InnerCell2D::TYPE("Collision.InnerCell2D", &SpatialPartition::TYPE);

namespace {

constexpr float kNoHitFraction = 1.05f;

}  // namespace

InnerCell2D::InnerCell2D() : m_pkSoup(nullptr), m_kRectangle{0.0f, 0.0f, 0.0f, 0.0f} {}

InnerCell2D::~InnerCell2D()
{
    while (m_kObjects.IsLinked())
        static_cast<ObjectLink*>(m_kObjects.GetNext())->m_pkObject->ClearCells();
}

const Wm3::Rtti& InnerCell2D::GetType() const
{
    return TYPE;
}

void InnerCell2D::AddTriangle(unsigned int t, const PolySoup* pkSoup)
{
    if (!m_pkSoup)
    {
        m_pkSoup = pkSoup;
        m_kTriangles.reserve(TRIANGLE_RESERVE);
    }
    m_kTriangles.push_back(t);
}

bool InnerCell2D::Query(RaySegmentInfo& rkInfo, const Wm3::Vector3f& rkFrom, const Wm3::Vector3f& rkTo,
                        unsigned int uiMask) const
{
    rkInfo.m_fFraction = kNoHitFraction;
    bool bHit = false;

    if ((uiMask & 1u) != 0 && m_pkSoup)
    {
        const Wm3::Vector3f* akVertex = m_pkSoup->GetVertices();
        const Triangle* akTriangle = m_pkSoup->GetTriangles();
        const Triangle* pkBest = nullptr;
        float fBest = kNoHitFraction;
        Wm3::Vector3f kBestPoint;
        for (const unsigned int t : m_kTriangles)
        {
            float fFraction = 0.0f;
            Wm3::Vector3f kPoint;
            if (akTriangle[t].IntersectLine(fFraction, kPoint, rkFrom, rkTo, akVertex) && fFraction < fBest)
            {
                fBest = fFraction;
                pkBest = &akTriangle[t];
                kBestPoint = kPoint;
            }
        }
        if (pkBest && fBest < rkInfo.m_fFraction)
        {
            rkInfo.m_pkMaterial = pkBest->m_pkMaterial;
            rkInfo.m_fFraction = fBest;
            rkInfo.m_kPoint = kBestPoint;
            rkInfo.m_kNormal = pkBest->m_kNormal;
            bHit = true;
        }
    }

    for (const ListNode* pkNode = m_kObjects.GetNext(); pkNode != &m_kObjects; pkNode = pkNode->GetNext())
    {
        Object* pkObject = static_cast<const ObjectLink*>(pkNode)->m_pkObject;
        if ((pkObject->GetGroup() & uiMask) == 0 || (pkObject->GetFlags() & Object::QUERYABLE) == 0)
            continue;
        RaySegmentInfo kObjectHit;
        if (pkObject->IntersectSegment(kObjectHit, rkFrom, rkTo) && kObjectHit.m_fFraction < rkInfo.m_fFraction)
        {
            rkInfo.SetHit(kObjectHit);
            bHit = true;
        }
    }
    return bHit;
}

int InnerCell2D::GetListMemoryUsed() const
{
    return static_cast<int>(m_kTriangles.capacity() * sizeof(unsigned int));
}

}  // namespace Collision
