// The arithmetic and the order of operations in this file are part of the
// ride contract: the bike's hull impulses and position corrections come from
// these contacts, in the order triangles and planes are taken here.
// Stored rides re-simulate to the same times only while it stays as it is:
// single precision throughout, no unordered container, no order taken from
// pointer values.
#include "bx/physics/collision/ConvexHullObject.h"

#include <algorithm>
#include <cmath>

#include "bx/physics/collision/ObjectColInfo.h"
#include "bx/physics/collision/PolySoup.h"
#include "bx/physics/collision/PolySoupObjectType.h"

namespace Collision {

const Wm3::Rtti ConvexHullObject::TYPE("Collision.ConvexHullObject", &Object::TYPE);

namespace {

// A middle nearer to the hull's centre than this gives no usable direction.
constexpr float kCentreTolerance = 0.001f;
// Has to outreach the hull, so that the ray's end starts outside it.
constexpr float kRayLength = 10000.0f;
constexpr float kNoLineHit = 10000.0f;

// Clamping keeps the loops inside the fixed arrays whatever count the hull record holds.
int VertexQuantity(const ConvexHull& rkHull)
{
    return std::clamp(rkHull.m_iVertexQuantity, 0, ConvexHull::MAX_VERTICES);
}

int FaceQuantity(const ConvexHull& rkHull)
{
    return std::clamp(rkHull.m_iFaceQuantity, 0, ConvexHull::MAX_FACES);
}

}  // namespace

ConvexHullObject::ConvexHullObject() : m_iNormalMode(NORMAL_NEAREST), m_pkHull(nullptr) {}

ConvexHullObject::~ConvexHullObject() = default;

const Wm3::Rtti& ConvexHullObject::GetType() const
{
    return TYPE;
}

// Exact types only: a class derived from either one is refused.
bool ConvexHullObject::AcceptsType(const Wm3::Rtti& rkType) const
{
    return rkType.IsExactly(TYPE) || rkType.IsExactly(POLY_SOUP_OBJECT_TYPE);
}

bool ConvexHullObject::IntersectSegment(RaySegmentInfo&, const Wm3::Vector3f&, const Wm3::Vector3f&)
{
    return false;
}

bool ConvexHullObject::CollideObject(ObjectColInfo&, Object& rkOther)
{
    (void)rkOther.GetType();
    return false;
}

// Only the pointer is kept, so the hull must outlive its use here. The box is computed now and not
// again, so a hull changed in place needs another call. A null or empty hull leaves the old box
// standing.
void ConvexHullObject::SetHull(const ConvexHull* pkHull)
{
    m_pkHull = pkHull;
    if (!pkHull || VertexQuantity(*pkHull) == 0)
        return;
    Wm3::Vector3f kMin = pkHull->m_akVertex[0];
    Wm3::Vector3f kMax = pkHull->m_akVertex[0];
    for (int i = 1; i < VertexQuantity(*pkHull); ++i)
    {
        kMin = ComponentMin(kMin, pkHull->m_akVertex[i]);
        kMax = ComponentMax(kMax, pkHull->m_akVertex[i]);
    }
    // Vertices are relative to the hull's centre; adding it gives the box in the object's frame.
    SetBox(kMin + pkHull->m_kCenter, kMax + pkHull->m_kCenter);
}

// Clips the triangle by the hull's faces and returns the box around what is left, all relative to
// the hull's centre. Contact needs a hull vertex in front of the triangle's plane and at least
// three points left after each cut; a hull without vertices therefore never touches.
bool ConvexHullObject::OverlapTriangle(const Wm3::Vector3f akTriangle[3], const Wm3::Vector3f& rkNormal,
                                       BoundingBox& rkOverlap)
{
    const ConvexHull& rkHull = *m_pkHull;
    const float fPlane = rkNormal.Dot(akTriangle[0]);
    bool bBehind = true;
    for (int i = 0; i < VertexQuantity(rkHull) && bBehind; ++i)
        bBehind = rkNormal.Dot(rkHull.m_akVertex[i]) <= fPlane;
    if (bBehind)
        return false;

    Wm3::Vector3f* akIn = m_aakClip[0];
    Wm3::Vector3f* akOut = m_aakClip[1];
    for (int i = 0; i < 3; ++i)
        akIn[i] = akTriangle[i];
    int iQuantity = 3;
    for (int f = 0; f < FaceQuantity(rkHull); ++f)
    {
        const ConvexHull::Face& rkFace = rkHull.m_akFace[f];
        iQuantity = ClipPolygon(ClipPlane{rkFace.m_kNormal, rkFace.m_fOffset}, akIn, iQuantity, akOut,
                                MAX_CLIP_POINTS);
        if (iQuantity < 3)
            return false;
        // The clipped polygon becomes the next face's input, so after the loop akIn holds the
        // final one.
        std::swap(akIn, akOut);
    }

    rkOverlap.m_kMin = rkOverlap.m_kMax = akIn[0];
    for (int i = 1; i < iQuantity; ++i)
    {
        rkOverlap.m_kMin = ComponentMin(rkOverlap.m_kMin, akIn[i]);
        rkOverlap.m_kMax = ComponentMax(rkOverlap.m_kMax, akIn[i]);
    }
    return true;
}

// Finds the push that brings the overlap's middle out through the face where a ray from it,
// pointing away from the hull's centre, leaves the hull. If no face cuts the ray, the answer is
// false and rkPenetration is not written.
bool ConvexHullObject::Penetration(const Wm3::Vector3f& rkNormal, const BoundingBox& rkOverlap,
                                   Wm3::Vector3f& rkPenetration) const
{
    const ConvexHull& rkHull = *m_pkHull;
    const Wm3::Vector3f kMiddle = (rkOverlap.m_kMin + rkOverlap.m_kMax) / 2.0f;
    Wm3::Vector3f kDirection = -rkNormal;
    if (!(kMiddle.Length() < kCentreTolerance))
    {
        kDirection = kMiddle;
        kDirection.Normalize();
    }

    // Cut the ray from the middle by the faces in face order; the last face
    // that moves its end is the one it leaves the hull by. A middle on two
    // face planes can make t 0/0: the end then becomes NaN and no later face
    // moves it, while the vector below stays finite (it uses the middle).
    Wm3::Vector3f kEnd = kMiddle + kDirection * kRayLength;
    const ConvexHull::Face* pkExit = nullptr;
    for (int f = 0; f < FaceQuantity(rkHull); ++f)
    {
        const ConvexHull::Face& rkFace = rkHull.m_akFace[f];
        const float fEnd = rkFace.m_kNormal.Dot(kEnd);
        if (fEnd > 0.0f && fEnd >= rkFace.m_fOffset)
        {
            const float fMiddle = rkFace.m_kNormal.Dot(kMiddle);
            const float fT = (rkFace.m_fOffset - fMiddle) / (fEnd - fMiddle);
            kEnd = kMiddle + (kEnd - kMiddle) * fT;
            pkExit = &rkFace;
        }
    }
    if (!pkExit)
        return false;
    // The push runs against the exit face's normal: with the middle at y = -0.4 and a bottom face
    // of normal -y and offset 0.5, the result is 0.1 along +y.
    rkPenetration = -pkExit->m_kNormal * std::fabs(pkExit->m_fOffset - pkExit->m_kNormal.Dot(kMiddle));
    return true;
}

// Merges all touching triangles into one contact. A null soup or hull leaves rkInfo untouched, and
// a miss clears only its penetration, so point, normal and material belong to this call only when
// it answers true.
bool ConvexHullObject::CollideStatic(ObjectColInfo& rkInfo, const PolySoup* pkSoup, const unsigned int* auiTriangle,
                                     int iTriangleQuantity)
{
    if (!pkSoup || !m_pkHull)
        return false;
    rkInfo.m_kPenetration = Wm3::Vector3f(0.0f, 0.0f, 0.0f);
    m_kTouching.clear();
    // Nothing to touch: no inverse needed.
    if (iTriangleQuantity <= 0)
        return false;

    const ConvexHull& rkHull = *m_pkHull;
    const Wm3::Matrix4f& rkInverse = GetInverse();
    const Wm3::Vector3f* akVertex = pkSoup->GetVertices();
    const Triangle* akTriangle = pkSoup->GetTriangles();
    Wm3::Vector3f kPenetration(0.0f, 0.0f, 0.0f);
    Wm3::Vector3f kNormalSum(0.0f, 0.0f, 0.0f);
    BoundingBox kUnion;
    bool bTouched = false;

    for (int k = 0; k < iTriangleQuantity; ++k)
    {
        const Triangle& rkTriangle = akTriangle[auiTriangle[k]];
        Wm3::Vector3f akWorld[3];
        Wm3::Vector3f akLocal[3];
        for (int i = 0; i < 3; ++i)
        {
            akWorld[i] = akVertex[rkTriangle.m_auiIndex[i]];
            // Soup vertices are in world space; the inverse and the subtraction bring them into
            // the frame of the hull's vertices and planes.
            akLocal[i] = rkInverse.TransformPoint(akWorld[i]) - rkHull.m_kCenter;
        }
        const Wm3::Vector3f kLocalNormal = rkInverse.TransformVector(rkTriangle.m_kNormal);

        BoundingBox kOverlap;
        if (!OverlapTriangle(akLocal, kLocalNormal, kOverlap))
            continue;

        Wm3::Vector3f kTrianglePenetration;
        if (Penetration(kLocalNormal, kOverlap, kTrianglePenetration))
        {
            // On each axis the larger push wins and nothing is summed, so two triangles of one
            // surface do not double it: (0, 0.1, 0) and (0.05, 0.02, 0) give (0.05, 0.1, 0). At
            // equal size the later triangle's sign counts.
            for (int a = 0; a < 3; ++a)
            {
                if (std::fabs(kTrianglePenetration[a]) >= std::fabs(kPenetration[a]))
                    kPenetration[a] = kTrianglePenetration[a];
            }
        }
        if (!bTouched)
        {
            kUnion = kOverlap;
            bTouched = true;
        }
        else
        {
            kUnion.m_kMin = ComponentMin(kUnion.m_kMin, kOverlap.m_kMin);
            kUnion.m_kMax = ComponentMax(kUnion.m_kMax, kOverlap.m_kMax);
        }
        // The last touching triangle in the list decides the material.
        rkInfo.m_pkMaterial = rkTriangle.m_pkMaterial;
        if (m_iNormalMode == NORMAL_SUM)
            kNormalSum += kLocalNormal;
        else
            m_kTouching.push_back(auiTriangle[k]);
        if (GetRecordContacts())
            AddContact(akWorld, rkTriangle.m_kNormal);
    }
    if (!bTouched)
        return false;

    const Wm3::Vector3f kCentre = (kUnion.m_kMin + kUnion.m_kMax) / 2.0f;
    Wm3::Vector3f kNormal;
    if (m_iNormalMode == NORMAL_SUM)
    {
        kNormal = kNormalSum;
        kNormal.Normalize();
    }
    else
    {
        const Wm3::Matrix4f& rkTransform = GetTransform();
        // The line from the hull's centre to the contact's centre is built in world space because
        // the soup's vertices are. The touching triangle with the smallest positive fraction gives
        // the normal; on a tie the earlier one stays.
        const Wm3::Vector3f kFrom = rkTransform.TransformPoint(rkHull.m_kCenter);
        const Wm3::Vector3f kTo = rkTransform.TransformPoint(kCentre + rkHull.m_kCenter);
        const Triangle* pkNearest = nullptr;
        float fNearest = kNoLineHit;
        for (const unsigned int t : m_kTouching)
        {
            float fFraction = 0.0f;
            Wm3::Vector3f kPoint;
            if (akTriangle[t].IntersectLine(fFraction, kPoint, kFrom, kTo, akVertex) && fFraction > 0.0f &&
                fFraction < fNearest)
            {
                fNearest = fFraction;
                pkNearest = &akTriangle[t];
            }
        }
        // The line may miss all touching triangles. The list cannot be empty here, since in this
        // mode each touching triangle was recorded and bTouched is set.
        if (!pkNearest)
            pkNearest = &akTriangle[m_kTouching.front()];
        kNormal = rkInverse.TransformVector(pkNearest->m_kNormal);
    }

    // Point, normal and penetration are in the object's frame, not the world's; the centre is
    // added back because kCentre is relative to it.
    rkInfo.m_kPoint = kCentre + rkHull.m_kCenter;
    rkInfo.m_kNormal = kNormal;
    rkInfo.m_kPenetration = kPenetration;
    return true;
}

}  // namespace Collision
