// The order of operations in this file is part of the ride contract: the
// cell's list order and its strict comparisons decide which of two equally
// near hits a wheel ray reports.
// Stored rides re-simulate to the same times only while it stays as it is:
// single precision throughout, no unordered container, no order taken from
// pointer values.
#include "bx/physics/collision/InnerCell2D.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "bx/physics/collision/BoundingBox.h"
#include "bx/physics/collision/Object.h"
#include "bx/physics/collision/ObjectLink.h"
#include "bx/physics/collision/PolySoup.h"
#include "bx/physics/collision/RaySegmentInfo.h"
#include "bx/physics/collision/TriangleTestCount.h"

namespace Collision {

const Wm3::Rtti InnerCell2D::TYPE("Collision.InnerCell2D", &SpatialPartition::TYPE);

namespace {

constexpr float kNoHitFraction = 1.05f;

// Vertical segments whose length lies outside this range take the whole
// list: the fine cells' bound on the line test's rounding assumes neither
// underflow nor overflow of its products.
constexpr float kMinLineLength = 1e-3f;
constexpr float kMaxLineLength = 1e6f;

// How far a hull's clip may find a triangle beyond its world box, from the
// rounding of its transforms into the hull's frame and of the clip: far more
// than that, growing with the distance from the origin. A triangle the clip
// finds touching has points within that rounding of the exact triangle and
// of the exact hull, so its box meets the hull's world box widened by it.
constexpr double kHullSlack = 0.05;
constexpr double kHullSlackPerUnit = 1e-5;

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
        const auto Test = [&](unsigned int t) {
            float fFraction = 0.0f;
            Wm3::Vector3f kPoint;
            if (akTriangle[t].IntersectLine(fFraction, kPoint, rkFrom, rkTo, akVertex) && fFraction < fBest)
            {
                fBest = fFraction;
                pkBest = &akTriangle[t];
                kBestPoint = kPoint;
            }
        };
        const float fLength = std::fabs(rkTo.Y() - rkFrom.Y());
        const uint16_t* ausPositions = nullptr;
        int iCandidates = 0;
        if (rkFrom.X() == rkTo.X() && rkFrom.Z() == rkTo.Z() && fLength >= kMinLineLength &&
            fLength <= kMaxLineLength && m_kFine.LineCandidates(rkFrom.X(), rkFrom.Z(), ausPositions, iCandidates))
        {
            TriangleTestCount::s_uiLineTests += static_cast<uint64_t>(iCandidates);
            for (int k = 0; k < iCandidates; ++k)
                Test(m_kTriangles[ausPositions[k]]);
        }
        else
        {
            TriangleTestCount::s_uiLineTests += m_kTriangles.size();
            for (const unsigned int t : m_kTriangles)
                Test(t);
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

int InnerCell2D::GetHullCandidates(const BoundingBox& rkWorldBox, std::vector<uint64_t>& rkMarks,
                                   std::vector<unsigned int>& rkScratch, const unsigned int*& rpuiList) const
{
    rpuiList = m_kTriangles.data();
    const double dMinX = rkWorldBox.m_kMin.X(), dMinZ = rkWorldBox.m_kMin.Z();
    const double dMaxX = rkWorldBox.m_kMax.X(), dMaxZ = rkWorldBox.m_kMax.Z();
    const double dSlack =
        kHullSlack + kHullSlackPerUnit * std::max({std::fabs(dMinX), std::fabs(dMinZ), std::fabs(dMaxX), std::fabs(dMaxZ)});
    const double dMinY = rkWorldBox.m_kMin.Y() - dSlack, dMaxY = rkWorldBox.m_kMax.Y() + dSlack;
    if (!m_kFine.MarkRegion(dMinX - dSlack, dMinZ - dSlack, dMaxX + dSlack, dMaxZ + dSlack, dMinY, rkMarks))
        return GetTriangleQuantity();
    // Of the triangles near in x and z, those whose box meets the hull's
    // widened box in all three axes.
    const Triangle* akTriangle = m_pkSoup->GetTriangles();
    rkScratch.clear();
    for (size_t w = 0; w < rkMarks.size(); ++w)
    {
        for (uint64_t uiBits = rkMarks[w]; uiBits != 0; uiBits &= uiBits - 1)
        {
            const unsigned int t = m_kTriangles[w * 64 + static_cast<size_t>(std::countr_zero(uiBits))];
            const BoundingBox& rkBox = akTriangle[t].m_kBox;
            if (rkBox.m_kMax.Y() >= dMinY && rkBox.m_kMin.Y() <= dMaxY && rkBox.m_kMax.X() >= dMinX - dSlack &&
                rkBox.m_kMin.X() <= dMaxX + dSlack && rkBox.m_kMax.Z() >= dMinZ - dSlack &&
                rkBox.m_kMin.Z() <= dMaxZ + dSlack)
            {
                rkScratch.push_back(t);
            }
        }
    }
    rpuiList = rkScratch.data();
    return static_cast<int>(rkScratch.size());
}

int InnerCell2D::GetListMemoryUsed() const
{
    return static_cast<int>(m_kTriangles.capacity() * sizeof(unsigned int)) + m_kFine.GetMemoryUsed();
}

}  // namespace Collision
