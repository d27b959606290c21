#pragma once

#include "platform/wm3/animation/Mixer.h"
#include "platform/wm3/object/Pointer.h"
#include "platform/wm3/scene/Node.h"

namespace Wm3 {

// A node of a skeleton: animations move bones by name through their local
// transformations. The root bone of a skeleton holds the skeleton's mixer;
// other bones hold none. A bone with a mixer has it pose its subtree at each
// scene update that runs controllers (Mixer::Apply), before its
// controllers and its world transformation.
//
// Stream part (after Node's): the mixer (link, 0 for none).
class Bone : public Node
{
public:
    static const Rtti TYPE;
    static Object* Factory(Stream& rkStream);

    // No mixer; slots as for Node.
    explicit Bone(int iQuantity = 1, int iGrowBy = 1);
    ~Bone() override;

    const Rtti& GetType() const override;

    // The mixer, or null; SetMixer holds it counted (null drops it).
    Mixer* GetMixer() const { return m_spkMixer; }
    void SetMixer(Mixer* pkMixer) { m_spkMixer = pkMixer; }

    void Load(Stream& rkStream, Stream::Link* pkLink) override;
    void Link(Stream& rkStream, Stream::Link* pkLink) override;
    bool Register(Stream& rkStream, const Object* pkParent = nullptr, const char* acName = nullptr) const override;
    void Save(Stream& rkStream) const override;
    int GetMemoryUsed() const override;
    int GetDiskUsed() const override;

protected:
    void UpdateWorldData(double dAppTime) override;

private:
    Pointer<Mixer> m_spkMixer;
};

}  // namespace Wm3
