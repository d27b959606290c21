#pragma once

#include "base/core/String.h"
#include "base/core/TArray.h"
#include "bx/physics/collision/BoundingBox.h"
#include "bx/physics/collision/Triangle.h"
#include "platform/wm3/object/Object.h"

namespace Collision {

class Material;

// The static collision geometry of a track: world-space vertices, triangles,
// the material names and one material index per triangle, and outline boxes
// that say where geometry lies (the collision grid is built from them).
// Streamed as "Collision.PolySoup".
//
// Every triangle's vertex indices name vertices of the soup and every vertex
// and box is finite: loading refuses a stream that breaks this, and the
// building operations refuse such values, so the collision code reads no
// vertex outside the list.
class PolySoup : public Wm3::Object
{
public:
    static const Wm3::Rtti TYPE;

    PolySoup();
    ~PolySoup() override;

    const Wm3::Rtti& GetType() const override;

    // --- Building -------------------------------------------------------

    // Room for this many vertices and triangles, so that adding them does
    // not reallocate.
    void Reserve(int iVertexQuantity, int iTriangleQuantity);
    // The new vertex's index, or -1 (logged) for a vertex that is not finite.
    int AddVertex(const Wm3::Vector3f& rkVertex);
    // Appends a triangle and its material index. False (logged), adding
    // nothing, when an index names no vertex.
    bool AddTriangle(unsigned int uiA, unsigned int uiB, unsigned int uiC, int iMaterialIndex);
    // The new name's index.
    int AddMaterialName(const Wm3::String& rkName);
    // False (logged), adding nothing, for a box that is not finite.
    bool AddBox(const BoundingBox& rkBox);

    // --- Reading --------------------------------------------------------

    int GetVertexQuantity() const { return m_kVertices.GetQuantity(); }
    const Wm3::Vector3f* GetVertices() const { return m_kVertices.GetArray(); }
    int GetTriangleQuantity() const { return m_kTriangles.GetQuantity(); }
    const Triangle* GetTriangles() const { return m_kTriangles.GetArray(); }
    const Triangle& GetTriangle(int t) const { return m_kTriangles[t]; }
    const Wm3::TArray<Wm3::String>& GetMaterialNames() const { return m_kMaterialNames; }
    const Wm3::TArray<int>& GetMaterialIndices() const { return m_kMaterialIndices; }
    const Wm3::TArray<BoundingBox>& GetBoxes() const { return m_kBoxes; }

    // Binds triangle t (ignored outside the list): gives it the material,
    // its unit normal normalize((B - A) x (C - A)) (zero for collinear
    // vertices) and its box, the componentwise minimum and maximum of A, B
    // and C. PhysMaterial::BindPolySoup binds every triangle.
    void BindTriangle(int t, Material* pkMaterial);

    // --- Streaming ------------------------------------------------------

    // The stream factory: a soup with empty lists, loaded from the record.
    static Wm3::Object* Factory(Wm3::Stream& rkStream);
    // Enters the factory under "Collision.PolySoup" (harmless when entered).
    static void InitializeFactory();

    // After the base object: the vertices, the triangles' vertex indices,
    // the material names, the material indices and the boxes, each list as
    // an unsigned count followed by its elements. Loading leaves every
    // triangle unbound and refuses counts the record cannot hold, vertex
    // indices past the vertex list and vertices or boxes that are not finite.
    void Load(Wm3::Stream& rkStream, Wm3::Stream::Link* pkLink) override;
    void Save(Wm3::Stream& rkStream) const override;
    int GetMemoryUsed() const override;
    int GetDiskUsed() const override;

private:
    Wm3::TArray<Wm3::Vector3f> m_kVertices;
    Wm3::TArray<Triangle> m_kTriangles;
    Wm3::TArray<Wm3::String> m_kMaterialNames;
    Wm3::TArray<int> m_kMaterialIndices;
    Wm3::TArray<BoundingBox> m_kBoxes;
};

}  // namespace Collision
