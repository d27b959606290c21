/*
 * Keeps a triangle list whose indices are checked against the vertex count when they come in, so
 * that a triangle can be looked up without testing its indices again. SetTriangles and Load both
 * go through CheckIndices. The first refuses bad input before it touches the mesh; the second has
 * already read the data, so it fails the stream and drops the indices.
 */
#include "platform/wm3/scene/TriMesh.h"

#include <cstdio>
#include <utility>

#include "base/log/Log.h"
#include "platform/wm3/scene/StreamValues.h"

namespace Wm3 {

const Rtti TriMesh::TYPE("Wm3.TriMesh", &Geometry::TYPE);

Object* TriMesh::Factory(Stream& rkStream)
{
    TriMesh* pkObject = new TriMesh;
    pkObject->Load(rkStream, rkStream.CreateLink(pkObject));
    return pkObject;
}

TriMesh::TriMesh() = default;

TriMesh::TriMesh(std::vector<Vector3<float>> kVertices, std::vector<int> kIndices)
{
    // The answer is dropped here. A caller that must know whether the input was accepted can
    // construct an empty mesh and call SetTriangles itself.
    SetTriangles(std::move(kVertices), std::move(kIndices));
}

const Rtti& TriMesh::GetType() const
{
    return TYPE;
}

String TriMesh::CheckIndices(const std::vector<int>& rkIndices, int iVertexQuantity)
{
    char acText[96];
    if (rkIndices.size() % 3 != 0)
    {
        std::snprintf(acText, sizeof(acText), "%zu indices are no whole number of triangles", rkIndices.size());
        return String(acText);
    }
    for (size_t i = 0; i < rkIndices.size(); ++i)
    {
        // With 4 vertices index 3 passes and index 4 is reported; with no vertices only an empty
        // list passes.
        if (rkIndices[i] < 0 || rkIndices[i] >= iVertexQuantity)
        {
            std::snprintf(acText, sizeof(acText), "index %zu is %d, outside the %d vertices", i, rkIndices[i],
                          iVertexQuantity);
            return String(acText);
        }
    }
    return String();
}

bool TriMesh::SetTriangles(std::vector<Vector3<float>> kVertices, std::vector<int> kIndices)
{
    // Tested against the incoming vertices while both arrays are still intact; the moves below
    // happen only once nothing can be refused.
    const String kFault = CheckIndices(kIndices, static_cast<int>(kVertices.size()));
    if (kFault.GetLength() > 0)
    {
        LogError("TriMesh \"%s\": refused: %s", static_cast<const char*>(GetName()), static_cast<const char*>(kFault));
        return false;
    }
    // The old normals belong to the old vertices, so they are cleared before the new vertices go
    // in.
    SetNormals({});
    SetVertices(std::move(kVertices));
    m_kIndices = std::move(kIndices);
    return true;
}

bool TriMesh::GetModelTriangle(int i, Vector3<float>& rkV0, Vector3<float>& rkV1, Vector3<float>& rkV2) const
{
    if (i < 0 || i >= GetTriangleQuantity())
    {
        rkV0 = rkV1 = rkV2 = Vector3<float>();
        return false;
    }
    const std::vector<Vector3<float>>& rkVertices = GetVertices();
    // Triangle 2 starts at entry 6 and uses entries 6, 7 and 8.
    const size_t uiFirst = 3 * static_cast<size_t>(i);
    rkV0 = rkVertices[static_cast<size_t>(m_kIndices[uiFirst])];
    rkV1 = rkVertices[static_cast<size_t>(m_kIndices[uiFirst + 1])];
    rkV2 = rkVertices[static_cast<size_t>(m_kIndices[uiFirst + 2])];
    return true;
}

void TriMesh::Load(Stream& rkStream, Stream::Link* pkLink)
{
    Geometry::Load(rkStream, pkLink);
    ReadArray<int>(rkStream, m_kIndices);
    // The base part must be loaded by now, since the indices are checked against its vertex count.
    // If the index count could not be read, the list is empty and passes.
    const String kFault = CheckIndices(m_kIndices, GetVertexQuantity());
    if (kFault.GetLength() > 0)
    {
        rkStream.Fail("triangle mesh \"%s\": %s", static_cast<const char*>(GetName()),
                      static_cast<const char*>(kFault));
        m_kIndices.clear();
    }
}

void TriMesh::Save(Stream& rkStream) const
{
    Geometry::Save(rkStream);
    WriteArray<int>(rkStream, m_kIndices);
}

int TriMesh::GetMemoryUsed() const
{
    // Counts the reserved capacity of the index array, whereas GetDiskUsed counts the elements in
    // use.
    return Geometry::GetMemoryUsed() + static_cast<int>(sizeof(TriMesh) - sizeof(Geometry)) +
           static_cast<int>(sizeof(int) * m_kIndices.capacity());
}

int TriMesh::GetDiskUsed() const
{
    return Geometry::GetDiskUsed() + ArrayDiskUsed(m_kIndices);
}

}  // namespace Wm3
