// The arithmetic in BindTriangle is part of the ride contract: every query
// reports the normals it computes.
// Stored rides re-simulate to the same times only while it stays as it is:
// single precision throughout, no unordered container, no order taken from
// pointer values.
#include "bx/physics/collision/PolySoup.h"

#include <cmath>

#include "base/log/Log.h"

namespace Collision {

const Wm3::Rtti PolySoup::TYPE("Collision.PolySoup", &Wm3::Object::TYPE);

namespace {

// Bytes per element in the stream, used to check counts in Load and to add up GetDiskUsed, so they
// must change together with Load and Save. A vertex is three 4-byte floats, a triangle three
// 4-byte indices and a box six floats.
constexpr int kVertexDiskSize = 12;
constexpr int kTriangleDiskSize = 12;
// Names vary in length, so this is only the least that one can take.
constexpr int kNameMinimumDiskSize = 4;
constexpr int kIndexDiskSize = 4;
constexpr int kBoxDiskSize = 24;
// One 4-byte count for each of the five lists.
constexpr int kCountsDiskSize = 20;

// Sizes the list to iQuantity default elements and answers its storage.
template <class T>
T* Resize(Wm3::TArray<T>& rkArray, int iQuantity)
{
    rkArray.RemoveAll();
    rkArray.SetMaxQuantity(iQuantity, false);
    // Setting the last element makes the list iQuantity long. An empty list has no last element,
    // and the index would be -1.
    if (iQuantity > 0)
        rkArray.SetElement(iQuantity - 1, T());
    return rkArray.GetArray();
}

bool IsFiniteBox(const BoundingBox& rkBox)
{
    return IsFinite(rkBox.m_kMin) && IsFinite(rkBox.m_kMax);
}

}  // namespace

PolySoup::PolySoup() = default;

PolySoup::~PolySoup() = default;

const Wm3::Rtti& PolySoup::GetType() const
{
    return TYPE;
}

void PolySoup::Reserve(int iVertexQuantity, int iTriangleQuantity)
{
    // Capacity only grows here, and the true flag keeps the elements already added, unlike the
    // false in Resize.
    if (iVertexQuantity > m_kVertices.GetMaxQuantity())
        m_kVertices.SetMaxQuantity(iVertexQuantity, true);
    if (iTriangleQuantity > m_kTriangles.GetMaxQuantity())
        m_kTriangles.SetMaxQuantity(iTriangleQuantity, true);
    // AddTriangle appends to this list as well, so it needs the same room as the triangles.
    if (iTriangleQuantity > m_kMaterialIndices.GetMaxQuantity())
        m_kMaterialIndices.SetMaxQuantity(iTriangleQuantity, true);
}

int PolySoup::AddVertex(const Wm3::Vector3f& rkVertex)
{
    if (!IsFinite(rkVertex))
    {
        Wm3::LogError("Collision.PolySoup \"%s\": vertex (%g, %g, %g) is not finite; not added",
                      static_cast<const char*>(GetName()), static_cast<double>(rkVertex.X()),
                      static_cast<double>(rkVertex.Y()), static_cast<double>(rkVertex.Z()));
        return -1;
    }
    return m_kVertices.Append(rkVertex);
}

bool PolySoup::AddTriangle(unsigned int uiA, unsigned int uiB, unsigned int uiC, int iMaterialIndex)
{
    // Vertices must be added before the triangles that use them: with 3 vertices, indices 0 to 2
    // pass and 3 is refused, and an empty soup refuses every triangle.
    const unsigned int uiVertexQuantity = static_cast<unsigned int>(m_kVertices.GetQuantity());
    if (uiA >= uiVertexQuantity || uiB >= uiVertexQuantity || uiC >= uiVertexQuantity)
    {
        Wm3::LogError("Collision.PolySoup \"%s\": triangle (%u, %u, %u) names a vertex past the %u vertices; "
                      "not added",
                      static_cast<const char*>(GetName()), uiA, uiB, uiC, uiVertexQuantity);
        return false;
    }
    Triangle kTriangle;
    kTriangle.m_auiIndex[0] = uiA;
    kTriangle.m_auiIndex[1] = uiB;
    kTriangle.m_auiIndex[2] = uiC;
    m_kTriangles.Append(kTriangle);
    // Appended together with the triangle, so that entry t belongs to triangle t. The value is not
    // checked here; PhysMaterial::BindPolySoup gives an index outside the name list the fallback
    // material.
    m_kMaterialIndices.Append(iMaterialIndex);
    return true;
}

int PolySoup::AddMaterialName(const Wm3::String& rkName)
{
    return m_kMaterialNames.Append(rkName);
}

bool PolySoup::AddBox(const BoundingBox& rkBox)
{
    if (!IsFiniteBox(rkBox))
    {
        Wm3::LogError("Collision.PolySoup \"%s\": a box that is not finite; not added",
                      static_cast<const char*>(GetName()));
        return false;
    }
    m_kBoxes.Append(rkBox);
    return true;
}

void PolySoup::BindTriangle(int t, Material* pkMaterial)
{
    if (t < 0 || t >= m_kTriangles.GetQuantity())
        return;
    Triangle& rkTriangle = m_kTriangles.GetArray()[t];
    const Wm3::Vector3f* akVertex = m_kVertices.GetArray();
    // The indices are used without a test here; this relies on the checks in AddTriangle and Load.
    const Wm3::Vector3f& rkA = akVertex[rkTriangle.m_auiIndex[0]];
    const Wm3::Vector3f& rkB = akVertex[rkTriangle.m_auiIndex[1]];
    const Wm3::Vector3f& rkC = akVertex[rkTriangle.m_auiIndex[2]];
    rkTriangle.m_pkMaterial = pkMaterial;
    // The vertex order decides which side the normal points to. A = (0,0,0), B = (0,0,2), C =
    // (3,0,0) gives the cross product (0,6,0) and the normal (0,1,0); swapping B and C turns it to
    // (0,-1,0).
    rkTriangle.m_kNormal = (rkB - rkA).Cross(rkC - rkA);
    rkTriangle.m_kNormal.Normalize();
    // For the same triangle the box runs from (0,0,0) to (3,0,2); a triangle lying in an axis
    // plane has a box of no thickness.
    rkTriangle.m_kBox.m_kMin = ComponentMin(ComponentMin(rkA, rkB), rkC);
    rkTriangle.m_kBox.m_kMax = ComponentMax(ComponentMax(rkA, rkB), rkC);
}

Wm3::Object* PolySoup::Factory(Wm3::Stream& rkStream)
{
    PolySoup* pkSoup = new PolySoup;
    // The link is created before Load runs, as Load passes it on to the base object. Load returns
    // nothing, so a failure is reported through the stream and not by the pointer returned here.
    pkSoup->Load(rkStream, rkStream.CreateLink(pkSoup));
    return pkSoup;
}

void PolySoup::InitializeFactory()
{
    Wm3::Object::AddFactory(TYPE.GetName(), Factory);
}

// Reads the lists in exactly the order Save writes them. The vertices come first because the
// triangle indices are checked against their number. The first failure ends the load, leaving the
// later lists untouched.
void PolySoup::Load(Wm3::Stream& rkStream, Wm3::Stream::Link* pkLink)
{
    Wm3::Object::Load(rkStream, pkLink);
    const char* acName = GetName();

    int iQuantity = 0;
    if (!rkStream.ReadQuantity(iQuantity, kVertexDiskSize))
        return;
    Wm3::Vector3f* akVertex = Resize(m_kVertices, iQuantity);
    for (int i = 0; i < iQuantity; ++i)
    {
        rkStream.Read(akVertex[i]);
        if (!IsFinite(akVertex[i]))
        {
            rkStream.Fail("Collision.PolySoup \"%s\": vertex %d of %d is not finite", acName, i, iQuantity);
            return;
        }
    }

    if (!rkStream.ReadQuantity(iQuantity, kTriangleDiskSize))
        return;
    Triangle* akTriangle = Resize(m_kTriangles, iQuantity);
    const unsigned int uiVertexQuantity = static_cast<unsigned int>(m_kVertices.GetQuantity());
    for (int t = 0; t < iQuantity; ++t)
    {
        // Only the three indices are in the record; material, normal and box are set later by
        // BindTriangle.
        for (unsigned int& ruiIndex : akTriangle[t].m_auiIndex)
        {
            rkStream.Read(ruiIndex);
            if (ruiIndex >= uiVertexQuantity)
            {
                rkStream.Fail("Collision.PolySoup \"%s\": triangle %d names vertex %u, the soup has %u vertices",
                              acName, t, ruiIndex, uiVertexQuantity);
                return;
            }
        }
    }

    if (!rkStream.ReadQuantity(iQuantity, kNameMinimumDiskSize))
        return;
    Wm3::String* akName = Resize(m_kMaterialNames, iQuantity);
    for (int i = 0; i < iQuantity; ++i)
        rkStream.Read(akName[i]);

    if (!rkStream.ReadQuantity(iQuantity, kIndexDiskSize))
        return;
    // Read as one block. Neither the number of indices nor their range is compared with the other
    // lists here; BindPolySoup copes with both.
    rkStream.Read(iQuantity, Resize(m_kMaterialIndices, iQuantity));

    if (!rkStream.ReadQuantity(iQuantity, kBoxDiskSize))
        return;
    BoundingBox* akBox = Resize(m_kBoxes, iQuantity);
    for (int i = 0; i < iQuantity; ++i)
    {
        float afValue[6] = {};
        rkStream.Read(6, afValue);
        // The minimum comes first, then the maximum, matching the array built in Save.
        akBox[i].m_kMin = Wm3::Vector3f(afValue[0], afValue[1], afValue[2]);
        akBox[i].m_kMax = Wm3::Vector3f(afValue[3], afValue[4], afValue[5]);
        if (!IsFiniteBox(akBox[i]))
        {
            rkStream.Fail("Collision.PolySoup \"%s\": box %d of %d is not finite", acName, i, iQuantity);
            return;
        }
    }
}

void PolySoup::Save(Wm3::Stream& rkStream) const
{
    // The base part goes first because Load reads it first.
    Wm3::Object::Save(rkStream);

    rkStream.Write(static_cast<unsigned int>(m_kVertices.GetQuantity()));
    for (int i = 0; i < m_kVertices.GetQuantity(); ++i)
        rkStream.Write(m_kVertices[i]);

    rkStream.Write(static_cast<unsigned int>(m_kTriangles.GetQuantity()));
    for (int t = 0; t < m_kTriangles.GetQuantity(); ++t)
    {
        // The bound material, normal and box are left out, since binding computes them again after
        // loading.
        for (const unsigned int uiIndex : m_kTriangles[t].m_auiIndex)
            rkStream.Write(uiIndex);
    }

    rkStream.Write(static_cast<unsigned int>(m_kMaterialNames.GetQuantity()));
    for (int i = 0; i < m_kMaterialNames.GetQuantity(); ++i)
        rkStream.Write(m_kMaterialNames[i]);

    rkStream.Write(static_cast<unsigned int>(m_kMaterialIndices.GetQuantity()));
    rkStream.Write(m_kMaterialIndices.GetQuantity(), m_kMaterialIndices.GetArray());

    rkStream.Write(static_cast<unsigned int>(m_kBoxes.GetQuantity()));
    for (int i = 0; i < m_kBoxes.GetQuantity(); ++i)
    {
        const BoundingBox& rkBox = m_kBoxes[i];
        const float afValue[6] = {rkBox.m_kMin.X(), rkBox.m_kMin.Y(), rkBox.m_kMin.Z(),
                                  rkBox.m_kMax.X(), rkBox.m_kMax.Y(), rkBox.m_kMax.Z()};
        rkStream.Write(6, afValue);
    }
}

int PolySoup::GetMemoryUsed() const
{
    // The base figure is taken to cover the Wm3::Object part, so only the bytes this class adds
    // are summed. The lengths of the lists play no part.
    return Wm3::Object::GetMemoryUsed() + static_cast<int>(sizeof(PolySoup) - sizeof(Wm3::Object));
}

int PolySoup::GetDiskUsed() const
{
    // Names differ in size, so each is asked for its own.
    int iNameSize = 0;
    for (int i = 0; i < m_kMaterialNames.GetQuantity(); ++i)
        iNameSize += m_kMaterialNames[i].GetDiskUsed();
    // Three vertices, one triangle and one material index, without names or boxes, add 36 + 12 + 4
    // + 20 = 72 bytes to the base object's size.
    return Wm3::Object::GetDiskUsed() + kVertexDiskSize * m_kVertices.GetQuantity() +
           kTriangleDiskSize * m_kTriangles.GetQuantity() + iNameSize +
           kIndexDiskSize * m_kMaterialIndices.GetQuantity() + kBoxDiskSize * m_kBoxes.GetQuantity() +
           kCountsDiskSize;
}

}  // namespace Collision
