// The arithmetic in this file is part of the ride contract: the hull's
// planes and vertices enter every hull contact.
// Stored rides re-simulate to the same times only while it stays as it is:
// single precision throughout, no unordered container, no order taken from
// pointer values.
#include "bx/physics/collision/ConvexHull.h"

#include "bx/physics/collision/BoundingBox.h"

namespace Collision {

namespace {

constexpr int kBoxFaces[6][4] = {
    {0, 1, 2, 3},  // bottom
    {7, 6, 5, 4},  // top
    {3, 2, 6, 7},  // maximum z
    {2, 1, 5, 6},  // maximum x
    {1, 0, 4, 5},  // minimum z
    {0, 3, 7, 4},  // minimum x
};

}  // namespace

void ConvexHull::MakeBox(const Wm3::Vector3f& rkMin, const Wm3::Vector3f& rkMax)
{
    m_kCenter = (rkMin + rkMax) / 2.0f;
    Wm3::Vector3f akCorner[8];
    GetBoxCorners(rkMin, rkMax, akCorner);
    m_iVertexQuantity = 8;
    for (int i = 0; i < 8; ++i)
        m_akVertex[i] = akCorner[i] - m_kCenter;

    m_iFaceQuantity = 6;
    for (int f = 0; f < 6; ++f)
    {
        Face& rkFace = m_akFace[f];
        rkFace.m_iIndexQuantity = 4;
        for (int i = 0; i < 4; ++i)
            rkFace.m_aiIndex[i] = kBoxFaces[f][i];
        const Wm3::Vector3f& rkA = m_akVertex[kBoxFaces[f][0]];
        const Wm3::Vector3f& rkB = m_akVertex[kBoxFaces[f][1]];
        const Wm3::Vector3f& rkC = m_akVertex[kBoxFaces[f][2]];
        rkFace.m_kNormal = (rkB - rkA).Cross(rkC - rkA);
        rkFace.m_kNormal.Normalize();
        rkFace.m_fOffset = rkFace.m_kNormal.Dot(rkA);
    }
}

void ConvexHull::MakeBox(const float afBox[6])
{
    MakeBox(Wm3::Vector3f(afBox[0], afBox[1], afBox[2]), Wm3::Vector3f(afBox[3], afBox[4], afBox[5]));
}

}  // namespace Collision
