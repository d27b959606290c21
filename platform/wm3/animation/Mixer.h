#pragma once

#include <vector>

#include "platform/wm3/animation/Animation.h"
#include "platform/wm3/object/Object.h"
#include "platform/wm3/object/Pointer.h"

namespace Wm3 {

// The animations a skeleton can play, each known by the index it was
// registered under (registration order). A skeleton's root bone holds its
// mixer (Bone.h). The registered animations are streamed, so a deep copy of
// a skeleton keeps them under the same indices.
//
// Stream part (after Object's): the animations (count, one link each, never
// 0).
class Mixer : public Object
{
public:
    static const Rtti TYPE;
    static Object* Factory(Stream& rkStream);

    Mixer();
    ~Mixer() override;

    const Rtti& GetType() const override;

    // Appends the animation (held counted) and answers its index; null is
    // refused (-1, logged).
    int RegisterAnimation(Animation* pkAnimation);
    int GetAnimationQuantity() const { return static_cast<int>(m_kAnimations.size()); }
    // Null outside 0 .. quantity - 1.
    Animation* GetAnimation(int i) const;

    void Load(Stream& rkStream, Stream::Link* pkLink) override;
    void Link(Stream& rkStream, Stream::Link* pkLink) override;
    bool Register(Stream& rkStream, const Object* pkParent = nullptr, const char* acName = nullptr) const override;
    void Save(Stream& rkStream) const override;
    int GetMemoryUsed() const override;
    int GetDiskUsed() const override;

private:
    std::vector<Pointer<Animation>> m_kAnimations;
};

}  // namespace Wm3
