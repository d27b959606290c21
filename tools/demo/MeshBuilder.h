#pragma once

#include <vector>

#include "platform/wm3/math/Vector3.h"
#include "platform/wm3/scene/TriMesh.h"

// Builds a triangle mesh from simple solids, each facing outwards (or
// inwards where asked), in the mesh's model coordinates.
class MeshBuilder
{
public:
    // The box between the corners.
    MeshBuilder& AddBox(const Wm3::Vector3f& rkMin, const Wm3::Vector3f& rkMax, bool bInwards = false);
    // A cylinder around an axis parallel to x through rkCentre, closed at
    // both ends, with iSegments sides.
    MeshBuilder& AddCylinderX(const Wm3::Vector3f& rkCentre, float fRadius, float fHalfLength, int iSegments);
    // A ring around the x axis through rkCentre between the two radii,
    // 2 fHalfWidth wide, with iSegments sides: a tyre.
    MeshBuilder& AddRingX(const Wm3::Vector3f& rkCentre, float fInner, float fOuter, float fHalfWidth,
                          int iSegments);
    // A level ellipse about rkCentre with the half axes along x and z,
    // facing up: a shadow.
    MeshBuilder& AddEllipse(const Wm3::Vector3f& rkCentre, float fHalfX, float fHalfZ, int iSegments);

    // The mesh, named.
    Wm3::TriMesh* Build(const char* acName) const;

private:
    int AddVertex(const Wm3::Vector3f& rkVertex);
    // The triangle turned so that it faces away from rkInside (or towards it
    // with bTowards).
    void AddTriangle(int iA, int iB, int iC, const Wm3::Vector3f& rkInside, bool bTowards = false);

    std::vector<Wm3::Vector3f> m_kVertices;
    std::vector<int> m_kIndices;
};
