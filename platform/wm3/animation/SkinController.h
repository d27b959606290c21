#pragma once

#include <vector>

#include "platform/wm3/math/Vector3.h"
#include "platform/wm3/object/Controller.h"
#include "platform/wm3/object/Pointer.h"
#include "platform/wm3/scene/Node.h"

namespace Wm3 {

// Skinning on the CPU: the controller of a TriMesh whose vertices follow
// bones. Each vertex has, per bone, a weight and its offset in that bone's
// space; at each update that applies, the vertex becomes the weighted sum of
// its offsets taken to the world by their bones, brought into the mesh's
// model space (the mesh's parent's world times its local transformation).
// The bones are updated before the mesh when they come earlier in the scene
// (the skeleton before the skin).
//
// Stream part (after Controller's): the bone count B, the vertex count V,
// B bone links, then V x B weights and V x B offsets (floats, by vertex,
// then by bone). Loading refuses weights that are not finite.
class SkinController : public Controller
{
public:
    static const Rtti TYPE;
    static Object* Factory(Stream& rkStream);

    // No bones, no vertices.
    SkinController();
    // The bones (none null) and, per vertex, a weight and an offset per
    // bone; a table whose sizes do not match is refused (logged) and leaves
    // the controller without bones.
    SkinController(std::vector<Pointer<Node>> kBones, std::vector<std::vector<float>> kWeights,
                   std::vector<std::vector<Vector3<float>>> kOffsets);
    ~SkinController() override;

    const Rtti& GetType() const override;

    int GetBoneQuantity() const { return static_cast<int>(m_kBones.size()); }
    int GetVertexQuantity() const { return static_cast<int>(m_kWeights.size()); }

    // The skinning: false (nothing changes) when the base does not apply,
    // the object is no TriMesh or its vertex count is not the table's.
    bool Update(double dAppTime) override;

    void Load(Stream& rkStream, Stream::Link* pkLink) override;
    void Link(Stream& rkStream, Stream::Link* pkLink) override;
    bool Register(Stream& rkStream, const Object* pkParent = nullptr, const char* acName = nullptr) const override;
    void Save(Stream& rkStream) const override;
    int GetMemoryUsed() const override;
    int GetDiskUsed() const override;

private:
    std::vector<Pointer<Node>> m_kBones;
    std::vector<std::vector<float>> m_kWeights;
    std::vector<std::vector<Vector3<float>>> m_kOffsets;
};

}  // namespace Wm3
