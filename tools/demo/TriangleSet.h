#pragma once

#include <array>
#include <vector>

#include "platform/wm3/math/Vector3.h"
#include "tools/demo/TrackTable.h"

// Triangles in world coordinates with a surface each, as the soups and the
// meshes of a scene take them.
class TriangleSet
{
public:
    int AddVertex(const Wm3::Vector3d& rkVertex);
    // The triangle (a, b, c), wound so that (b - a) x (c - a) points to the
    // side of rkFacing.
    void AddTriangle(int iA, int iB, int iC, const Wm3::Vector3d& rkFacing, Surface eSurface);
    // The quad a, b, c, d (corners in order around it) as two triangles
    // facing the side of rkFacing.
    void AddQuad(int iA, int iB, int iC, int iD, const Wm3::Vector3d& rkFacing, Surface eSurface);

    const std::vector<Wm3::Vector3f>& GetVertices() const { return m_kVertices; }
    const std::vector<std::array<int, 3>>& GetTriangles() const { return m_kTriangles; }
    const std::vector<Surface>& GetSurfaces() const { return m_kSurfaces; }
    // The vertex indices, three per triangle.
    std::vector<int> GetIndices() const;

private:
    std::vector<Wm3::Vector3f> m_kVertices;
    std::vector<std::array<int, 3>> m_kTriangles;
    std::vector<Surface> m_kSurfaces;
};
