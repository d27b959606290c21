/*
 * Recomputes a mesh's vertices from the current world transformations of its bones. The weights
 * and offsets are tables with a row per vertex and a column per bone; the constructor and Load
 * give each row the length of the bone list, and Update indexes them without further checks.
 * Update reads the bones' World as it stands, so the bones have to be updated first. When
 * streamed, Load fills the tables and leaves the bones null until Link sets them.
 */
#include "platform/wm3/animation/SkinController.h"

#include <cmath>

#include "base/log/Log.h"
#include "platform/wm3/object/DynamicCast.h"
#include "platform/wm3/scene/TriMesh.h"

namespace Wm3 {

const Rtti SkinController::TYPE("Wm3.SkinController", &Controller::TYPE);

Object* SkinController::Factory(Stream& rkStream)
{
    SkinController* pkObject = new SkinController;
    pkObject->Load(rkStream, rkStream.CreateLink(pkObject));
    return pkObject;
}

SkinController::SkinController() = default;

SkinController::SkinController(std::vector<Pointer<Node>> kBones, std::vector<std::vector<float>> kWeights,
                               std::vector<std::vector<Vector3<float>>> kOffsets)
{
    // The row counts are compared first, because the loop indexes kOffsets by the size of
    // kWeights.
    bool bFits = kWeights.size() == kOffsets.size();
    for (size_t i = 0; bFits && i < kWeights.size(); ++i)
        bFits = kWeights[i].size() == kBones.size() && kOffsets[i].size() == kBones.size();
    // Null bones are refused because Update and Register dereference them unchecked.
    for (const Pointer<Node>& rspkBone : kBones)
        bFits = bFits && rspkBone;
    if (!bFits)
    {
        LogError("SkinController: a table of %d bones and %d vertices whose rows do not match them is refused",
                 static_cast<int>(kBones.size()), static_cast<int>(kWeights.size()));
        // The members stay empty, so Update answers false from then on.
        return;
    }
    m_kBones = std::move(kBones);
    m_kWeights = std::move(kWeights);
    m_kOffsets = std::move(kOffsets);
}

SkinController::~SkinController() = default;

const Rtti& SkinController::GetType() const
{
    return TYPE;
}

bool SkinController::Update(double dAppTime)
{
    if (!Controller::Update(dAppTime))
        return false;
    TriMesh* pkMesh = DynamicCast<TriMesh>(GetObject());
    // Without bones each sum below would be zero and the whole mesh would collapse into one point.
    if (!pkMesh || m_kBones.empty() || pkMesh->GetVertexQuantity() != GetVertexQuantity())
        return false;

    const Spatial* pkParent = pkMesh->GetParent();
    // Built from the parent's World and the mesh's Local rather than the mesh's own World, so a
    // change to Local counts even if World has not been recomputed.
    const Transformation kModel = pkParent ? Transformation::Product(pkParent->World, pkMesh->Local) : pkMesh->Local;
    std::vector<Vector3<float>> kVertices(m_kWeights.size());
    for (size_t i = 0; i < m_kWeights.size(); ++i)
    {
        Vector3<float> kWorld;
        for (size_t b = 0; b < m_kBones.size(); ++b)
            kWorld += m_kBones[b]->World.ApplyForward(m_kOffsets[i][b]) * m_kWeights[i][b];
        kVertices[i] = kModel.ApplyInverse(kWorld);
    }
    // SetTriangles takes vertices and indices together, so the unchanged indices are copied out
    // and handed back.
    std::vector<int> kIndices = pkMesh->GetIndices();
    pkMesh->SetTriangles(std::move(kVertices), std::move(kIndices));
    return true;
}

void SkinController::Load(Stream& rkStream, Stream::Link* pkLink)
{
    Controller::Load(rkStream, pkLink);
    int iBones = 0;
    int iVertices = 0;
    // Each vertex takes 16 bytes per bone, so without bones there can be no
    // vertices, and the bone count bounds the product.
    constexpr int kMostBones = 1 << 16;
    // The order of the tests matters: the bone limit comes before the product, which at 65536
    // bones is 1048576 and fits an int. The 16 bytes are a 4-byte weight and a 12-byte offset.
    if (!rkStream.ReadQuantity(iBones, 4) || iBones > kMostBones || !rkStream.ReadQuantity(iVertices, 0) ||
        (iBones == 0 && iVertices != 0) || !rkStream.CheckQuantity(iVertices, iBones * 16))
    {
        rkStream.Fail("SkinController \"%s\": its counts do not fit its record", static_cast<const char*>(GetName()));
        return;
    }
    m_kBones.assign(static_cast<size_t>(iBones), Pointer<Node>());
    for (int b = 0; b < iBones; ++b)
        rkStream.ReadLink<Node>(pkLink);
    // Sized only after the counts have passed, so a false count does not lead to a huge
    // allocation.
    m_kWeights.assign(static_cast<size_t>(iVertices), std::vector<float>(static_cast<size_t>(iBones)));
    m_kOffsets.assign(static_cast<size_t>(iVertices), std::vector<Vector3<float>>(static_cast<size_t>(iBones)));
    for (std::vector<float>& rkRow : m_kWeights)
    {
        rkStream.Read(iBones, rkRow.data());
        for (float fWeight : rkRow)
        {
            if (!std::isfinite(fWeight))
            {
                rkStream.Fail("SkinController \"%s\": a weight is not finite", static_cast<const char*>(GetName()));
                return;
            }
        }
    }
    for (std::vector<Vector3<float>>& rkRow : m_kOffsets)
    {
        for (Vector3<float>& rkOffset : rkRow)
            rkStream.Read(rkOffset);
    }
}

void SkinController::Link(Stream& rkStream, Stream::Link* pkLink)
{
    Controller::Link(rkStream, pkLink);
    for (Pointer<Node>& rspkBone : m_kBones)
    {
        // Resolved in the order in which Load read the links.
        rkStream.ResolveLink(pkLink, rspkBone);
        if (!rspkBone)
        {
            rkStream.Fail("SkinController \"%s\" lists a null bone", static_cast<const char*>(GetName()));
            return;
        }
    }
}

bool SkinController::Register(Stream& rkStream, const Object* pkParent, const char* acName) const
{
    if (!Controller::Register(rkStream, pkParent, acName))
        return false;
    for (const Pointer<Node>& rspkBone : m_kBones)
        rspkBone->Register(rkStream, this);
    return true;
}

void SkinController::Save(Stream& rkStream) const
{
    Controller::Save(rkStream);
    rkStream.Write(static_cast<unsigned int>(m_kBones.size()));
    // Both counts precede the links, since Load checks them together before it allocates anything.
    rkStream.Write(static_cast<unsigned int>(m_kWeights.size()));
    for (const Pointer<Node>& rspkBone : m_kBones)
        rkStream.Write(static_cast<const Object*>(rspkBone));
    for (const std::vector<float>& rkRow : m_kWeights)
        rkStream.Write(static_cast<int>(rkRow.size()), rkRow.data());
    for (const std::vector<Vector3<float>>& rkRow : m_kOffsets)
    {
        for (const Vector3<float>& rkOffset : rkRow)
            rkStream.Write(rkOffset);
    }
}

int SkinController::GetMemoryUsed() const
{
    // The product covers a whole table, as each row is as long as the bone list.
    const size_t uiEntries = m_kBones.size() * m_kWeights.size();
    return Controller::GetMemoryUsed() + static_cast<int>(sizeof(SkinController) - sizeof(Controller)) +
           static_cast<int>(m_kBones.capacity() * sizeof(Pointer<Node>) + uiEntries * (sizeof(float) + sizeof(Vector3<float>)));
}

int SkinController::GetDiskUsed() const
{
    // The 8 bytes are the two counts. With 2 bones and 100 vertices this adds 8 + 8 + 3200 = 3216.
    return Controller::GetDiskUsed() + 8 + 4 * GetBoneQuantity() + 16 * GetBoneQuantity() * GetVertexQuantity();
}

}  // namespace Wm3
