/*
 * Collects vertices and triangles that name them by index, with each triangle's surface at the
 * same index of a parallel list. Corners must be added before a triangle names them, since its
 * normal is computed at once.
 */
#include "tools/demo/TriangleSet.h"

int TriangleSet::AddVertex(const Wm3::Vector3d& rkVertex)
{
    m_kVertices.emplace_back(rkVertex);
    return static_cast<int>(m_kVertices.size()) - 1;
}

void TriangleSet::AddTriangle(int iA, int iB, int iC, const Wm3::Vector3d& rkFacing, Surface eSurface)
{
    const Wm3::Vector3f& rkA = m_kVertices[static_cast<size_t>(iA)];
    const Wm3::Vector3f kNormal = (m_kVertices[static_cast<size_t>(iB)] - rkA).Cross(m_kVertices[static_cast<size_t>(iC)] - rkA);
    // With a = (0, 0, 0), b = (1, 0, 0), c = (0, 0, 1) the normal is (0, -1, 0), so facing (0, 1,
    // 0) stores a, c, b. A zero normal keeps the given order.
    if (Wm3::Vector3d(kNormal).Dot(rkFacing) >= 0.0)
        m_kTriangles.push_back({iA, iB, iC});
    else
        m_kTriangles.push_back({iA, iC, iB});
    m_kSurfaces.push_back(eSurface);
}

void TriangleSet::AddQuad(int iA, int iB, int iC, int iD, const Wm3::Vector3d& rkFacing, Surface eSurface)
{
    // Split along the diagonal a-c; each half is wound on its own.
    AddTriangle(iA, iB, iC, rkFacing, eSurface);
    AddTriangle(iA, iC, iD, rkFacing, eSurface);
}

std::vector<int> TriangleSet::GetIndices() const
{
    std::vector<int> kIndices;
    kIndices.reserve(3 * m_kTriangles.size());
    for (const std::array<int, 3>& rkTriangle : m_kTriangles)
        kIndices.insert(kIndices.end(), rkTriangle.begin(), rkTriangle.end());
    return kIndices;
}
