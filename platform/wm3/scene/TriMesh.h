#pragma once

#include <vector>

#include "platform/wm3/scene/Geometry.h"

namespace Wm3 {

// A triangle mesh: three vertex indices per triangle, counter-clockwise seen
// from the front. Stream part (after Geometry's): the indices (count, 4-byte
// ints); the count must be a multiple of 3 and every index must name a
// vertex.
class TriMesh : public Geometry
{
public:
    static const Rtti TYPE;
    static Object* Factory(Stream& rkStream);

    // No vertices, no triangles.
    TriMesh();
    // As SetTriangles; bad input leaves the mesh empty.
    TriMesh(std::vector<Vector3<float>> kVertices, std::vector<int> kIndices);

    const Rtti& GetType() const override;

    // Replaces vertices and triangles (the normals go). False, with the mesh
    // unchanged and a log line, when the index count is not a multiple of 3
    // or an index names no vertex.
    bool SetTriangles(std::vector<Vector3<float>> kVertices, std::vector<int> kIndices);

    int GetTriangleQuantity() const { return static_cast<int>(m_kIndices.size() / 3); }
    const std::vector<int>& GetIndices() const { return m_kIndices; }
    // The three vertices of triangle i in model coordinates; false (zero
    // vectors) outside 0 .. quantity - 1.
    bool GetModelTriangle(int i, Vector3<float>& rkV0, Vector3<float>& rkV1, Vector3<float>& rkV2) const;

    void Load(Stream& rkStream, Stream::Link* pkLink) override;
    void Save(Stream& rkStream) const override;
    int GetMemoryUsed() const override;
    int GetDiskUsed() const override;

private:
    // The first fault of the indices as text for the log (a count that is no
    // multiple of 3, or the first index that names no vertex); empty when
    // they are sound.
    static String CheckIndices(const std::vector<int>& rkIndices, int iVertexQuantity);

    std::vector<int> m_kIndices;
};

}  // namespace Wm3
