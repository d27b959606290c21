/*
 * Collects vertices and triangle indices for simple shapes and makes a mesh from them. Each shape
 * appends its vertices, then its triangles through AddTriangle, which picks the winding from a
 * reference point, so the shapes need not care about corner order. They return the builder, so
 * calls can be chained and several shapes end up in one mesh.
 */
#include "tools/demo/MeshBuilder.h"

#include "platform/wm3/math/Math.h"

namespace {

// Gives point k of a circle around an axis parallel to X, shifted along it by fX. Point 0 lies
// towards +Y, and with 8 segments point 2 lies towards +Z.
Wm3::Vector3f OnCircleX(const Wm3::Vector3f& rkCentre, float fRadius, float fX, int k, int iSegments)
{
    const float fAngle = 2.0f * Wm3::Mathf::PI * static_cast<float>(k) / static_cast<float>(iSegments);
    return Wm3::Vector3f(rkCentre.X() + fX, rkCentre.Y() + fRadius * Wm3::Mathf::Cos(fAngle),
                         rkCentre.Z() + fRadius * Wm3::Mathf::Sin(fAngle));
}

}  // namespace

int MeshBuilder::AddVertex(const Wm3::Vector3f& rkVertex)
{
    m_kVertices.push_back(rkVertex);
    return static_cast<int>(m_kVertices.size()) - 1;
}

// Adds a triangle that faces away from rkInside, or towards it when bTowards is set. The cross
// product gives the normal of the order A, B, C, and its dot product with the direction from
// rkInside to A tells which way it faces. If that is the wrong way, B and C are swapped. A dot
// product of 0 counts as facing away.
void MeshBuilder::AddTriangle(int iA, int iB, int iC, const Wm3::Vector3f& rkInside, bool bTowards)
{
    const Wm3::Vector3f& rkA = m_kVertices[static_cast<size_t>(iA)];
    const Wm3::Vector3f kNormal = (m_kVertices[static_cast<size_t>(iB)] - rkA).Cross(m_kVertices[static_cast<size_t>(iC)] - rkA);
    const bool bOutwards = kNormal.Dot(rkA - rkInside) >= 0.0f;
    if (bOutwards != bTowards)
        m_kIndices.insert(m_kIndices.end(), {iA, iB, iC});
    else
        m_kIndices.insert(m_kIndices.end(), {iA, iC, iB});
}

MeshBuilder& MeshBuilder::AddBox(const Wm3::Vector3f& rkMin, const Wm3::Vector3f& rkMax, bool bInwards)
{
    const Wm3::Vector3f kCentre = (rkMin + rkMax) * 0.5f;
    int aiCorner[8];
    for (int i = 0; i < 8; ++i)
    {
        // The bits of i choose the maximum for X (1), Y (2) and Z (4), so corner 5 has maximum X,
        // minimum Y and maximum Z. The face table depends on this numbering.
        aiCorner[i] = AddVertex(Wm3::Vector3f((i & 1) ? rkMax.X() : rkMin.X(), (i & 2) ? rkMax.Y() : rkMin.Y(),
                                              (i & 4) ? rkMax.Z() : rkMin.Z()));
    }
    // Each face as two triangles over its four corners (a, b, d, c order).
    static const int s_aaiFace[6][4] = {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4},
                                        {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}};
    for (const auto& raiFace : s_aaiFace)
    {
        AddTriangle(aiCorner[raiFace[0]], aiCorner[raiFace[1]], aiCorner[raiFace[2]], kCentre, bInwards);
        AddTriangle(aiCorner[raiFace[0]], aiCorner[raiFace[2]], aiCorner[raiFace[3]], kCentre, bInwards);
    }
    return *this;
}

MeshBuilder& MeshBuilder::AddCylinderX(const Wm3::Vector3f& rkCentre, float fRadius, float fHalfLength,
                                       int iSegments)
{
    const int iLeftCentre = AddVertex(rkCentre + Wm3::Vector3f(-fHalfLength, 0, 0));
    const int iRightCentre = AddVertex(rkCentre + Wm3::Vector3f(fHalfLength, 0, 0));
    // Taken after the two cap centres, so the left and right rim points of segment k are iFirst +
    // 2 * k and the one after it, even when the builder already holds other shapes.
    const int iFirst = static_cast<int>(m_kVertices.size());
    for (int k = 0; k < iSegments; ++k)
    {
        AddVertex(OnCircleX(rkCentre, fRadius, -fHalfLength, k, iSegments));
        AddVertex(OnCircleX(rkCentre, fRadius, fHalfLength, k, iSegments));
    }
    for (int k = 0; k < iSegments; ++k)
    {
        const int iL0 = iFirst + 2 * k, iR0 = iL0 + 1;
        // The remainder joins the last segment to the first without repeating vertices.
        const int iL1 = iFirst + 2 * ((k + 1) % iSegments), iR1 = iL1 + 1;
        AddTriangle(iL0, iR0, iR1, rkCentre);
        AddTriangle(iL0, iR1, iL1, rkCentre);
        AddTriangle(iLeftCentre, iL0, iL1, rkCentre);
        AddTriangle(iRightCentre, iR0, iR1, rkCentre);
    }
    return *this;
}

MeshBuilder& MeshBuilder::AddRingX(const Wm3::Vector3f& rkCentre, float fInner, float fOuter, float fHalfWidth,
                                   int iSegments)
{
    const int iFirst = static_cast<int>(m_kVertices.size());
    for (int k = 0; k < iSegments; ++k)
    {
        // Each segment has four vertices in a fixed order: outer left, outer right, inner left,
        // inner right. The offsets 0 to 3 from a and b below rely on it.
        AddVertex(OnCircleX(rkCentre, fOuter, -fHalfWidth, k, iSegments));
        AddVertex(OnCircleX(rkCentre, fOuter, fHalfWidth, k, iSegments));
        AddVertex(OnCircleX(rkCentre, fInner, -fHalfWidth, k, iSegments));
        AddVertex(OnCircleX(rkCentre, fInner, fHalfWidth, k, iSegments));
    }
    for (int k = 0; k < iSegments; ++k)
    {
        const int a = iFirst + 4 * k, b = iFirst + 4 * ((k + 1) % iSegments);
        // The tread faces away from the axle, the inner band towards it, each
        // side away from the ring's middle plane.
        const Wm3::Vector3f kOnAxle = rkCentre;
        AddTriangle(a, a + 1, b + 1, kOnAxle);
        AddTriangle(a, b + 1, b, kOnAxle);
        AddTriangle(a + 2, a + 3, b + 3, kOnAxle, true);
        AddTriangle(a + 2, b + 3, b + 2, kOnAxle, true);
        // A side's normal runs along X, so only the X of the reference point matters. It lies in
        // the plane of the opposite side, which turns this side towards -X and the other towards
        // +X.
        AddTriangle(a, a + 2, b + 2, rkCentre + Wm3::Vector3f(fHalfWidth, 0, 0));
        AddTriangle(a, b + 2, b, rkCentre + Wm3::Vector3f(fHalfWidth, 0, 0));
        AddTriangle(a + 1, a + 3, b + 3, rkCentre - Wm3::Vector3f(fHalfWidth, 0, 0));
        AddTriangle(a + 1, b + 3, b + 1, rkCentre - Wm3::Vector3f(fHalfWidth, 0, 0));
    }
    return *this;
}

MeshBuilder& MeshBuilder::AddEllipse(const Wm3::Vector3f& rkCentre, float fHalfX, float fHalfZ, int iSegments)
{
    const int iCentre = AddVertex(rkCentre);
    const int iFirst = static_cast<int>(m_kVertices.size());
    for (int k = 0; k < iSegments; ++k)
    {
        const float fAngle = 2.0f * Wm3::Mathf::PI * static_cast<float>(k) / static_cast<float>(iSegments);
        AddVertex(rkCentre + Wm3::Vector3f(fHalfX * Wm3::Mathf::Cos(fAngle), 0, fHalfZ * Wm3::Mathf::Sin(fAngle)));
    }
    // The ellipse is flat, so it has no inside; a point one unit below the centre makes it face
    // +Y.
    const Wm3::Vector3f kBelow = rkCentre - Wm3::Vector3f(0, 1, 0);
    for (int k = 0; k < iSegments; ++k)
        AddTriangle(iCentre, iFirst + k, iFirst + (k + 1) % iSegments, kBelow);
    return *this;
}

// Makes a new mesh on each call and leaves the builder unchanged. The plain pointer passes to the
// caller, and nothing here keeps or releases it.
Wm3::TriMesh* MeshBuilder::Build(const char* acName) const
{
    auto* pkMesh = new Wm3::TriMesh(m_kVertices, m_kIndices);
    pkMesh->SetName(acName);
    return pkMesh;
}
