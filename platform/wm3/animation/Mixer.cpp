#include "platform/wm3/animation/Mixer.h"

#include "base/log/Log.h"

namespace Wm3 {

const Rtti Mixer::TYPE("Wm3.Mixer", &Object::TYPE);

Object* Mixer::Factory(Stream& rkStream)
{
    Mixer* pkObject = new Mixer;
    pkObject->Load(rkStream, rkStream.CreateLink(pkObject));
    return pkObject;
}

Mixer::Mixer() = default;

Mixer::~Mixer() = default;

const Rtti& Mixer::GetType() const
{
    return TYPE;
}

int Mixer::RegisterAnimation(Animation* pkAnimation)
{
    if (!pkAnimation)
    {
        LogError("Mixer \"%s\": a null animation is refused", static_cast<const char*>(GetName()));
        return -1;
    }
    m_kAnimations.emplace_back(pkAnimation);
    return GetAnimationQuantity() - 1;
}

Animation* Mixer::GetAnimation(int i) const
{
    return i >= 0 && i < GetAnimationQuantity() ? static_cast<Animation*>(m_kAnimations[static_cast<size_t>(i)])
                                                : nullptr;
}

void Mixer::Load(Stream& rkStream, Stream::Link* pkLink)
{
    Object::Load(rkStream, pkLink);
    int iQuantity = 0;
    if (!rkStream.ReadQuantity(iQuantity, 4))
        return;
    m_kAnimations.assign(static_cast<size_t>(iQuantity), Pointer<Animation>());
    for (int i = 0; i < iQuantity; ++i)
        rkStream.ReadLink<Animation>(pkLink);
}

void Mixer::Link(Stream& rkStream, Stream::Link* pkLink)
{
    Object::Link(rkStream, pkLink);
    for (Pointer<Animation>& rspkAnimation : m_kAnimations)
    {
        rkStream.ResolveLink(pkLink, rspkAnimation);
        if (!rspkAnimation)
        {
            rkStream.Fail("mixer \"%s\" lists a null animation", static_cast<const char*>(GetName()));
            return;
        }
    }
}

bool Mixer::Register(Stream& rkStream, const Object* pkParent, const char* acName) const
{
    if (!Object::Register(rkStream, pkParent, acName))
        return false;
    for (const Pointer<Animation>& rspkAnimation : m_kAnimations)
        rspkAnimation->Register(rkStream, this);
    return true;
}

void Mixer::Save(Stream& rkStream) const
{
    Object::Save(rkStream);
    rkStream.Write(static_cast<unsigned int>(m_kAnimations.size()));
    for (const Pointer<Animation>& rspkAnimation : m_kAnimations)
        rkStream.Write(static_cast<const Object*>(rspkAnimation));
}

int Mixer::GetMemoryUsed() const
{
    return Object::GetMemoryUsed() + static_cast<int>(sizeof(Mixer) - sizeof(Object)) +
           static_cast<int>(sizeof(Pointer<Animation>) * m_kAnimations.capacity());
}

int Mixer::GetDiskUsed() const
{
    return Object::GetDiskUsed() + 4 + 4 * GetAnimationQuantity();
}

}  // namespace Wm3
