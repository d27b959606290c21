/*
 * Keeps the textures and coordinate sets a geometry is drawn with, hands the textures to a
 * renderer and streams the whole. Reading takes two passes: Load makes empty texture slots and
 * records one link for each, and Link later fills the slots in the same order. For writing,
 * Register passes the effect's textures on to the stream and Save writes the pointers. AddTexture
 * and Link refuse null textures, because Register calls through each slot without testing it.
 */
#include "platform/wm3/scene/Effect.h"

#include <utility>

#include "platform/wm3/renderer/Renderer.h"
#include "platform/wm3/scene/StreamValues.h"

namespace Wm3 {

const Rtti Effect::TYPE("Wm3.Effect", &Object::TYPE);

Object* Effect::Factory(Stream& rkStream)
{
    Effect* pkObject = new Effect;
    // The link is created before Load runs, because Load files the texture links under it for Link
    // to resolve.
    pkObject->Load(rkStream, rkStream.CreateLink(pkObject));
    return pkObject;
}

Effect::Effect() = default;

Effect::Effect(Texture* pkTexture, std::vector<Vector2f> kUVs)
{
    AddTexture(pkTexture);
    AddUVs(std::move(kUVs));
}

Effect::~Effect() = default;

const Rtti& Effect::GetType() const
{
    return TYPE;
}

Texture* Effect::GetTexture(int i) const
{
    return i >= 0 && i < GetTextureQuantity() ? static_cast<Texture*>(m_kTextures[static_cast<size_t>(i)]) : nullptr;
}

void Effect::AddTexture(Texture* pkTexture)
{
    // A null is dropped without notice, so the quantity does not grow and later textures take the
    // lower index.
    if (pkTexture)
        m_kTextures.emplace_back(pkTexture);
}

void Effect::AddUVs(std::vector<Vector2f> kUVs)
{
    m_kUVs.push_back(std::move(kUVs));
}

// The two lists are cut independently: with 3 textures and 1 coordinate set, KeepFirst(2) leaves 2
// textures and 1 set. iQuantity must not be negative, since the cast to size_t would make it huge.
void Effect::KeepFirst(int iQuantity)
{
    if (iQuantity < GetTextureQuantity())
        m_kTextures.resize(static_cast<size_t>(iQuantity));
    if (iQuantity < GetUVQuantity())
        m_kUVs.resize(static_cast<size_t>(iQuantity));
}

void Effect::Bind(Renderer* pkRenderer)
{
    if (!pkRenderer)
        return;
    for (const Pointer<Texture>& rspkTexture : m_kTextures)
        pkRenderer->Bind(rspkTexture);
}

void Effect::Load(Stream& rkStream, Stream::Link* pkLink)
{
    Object::Load(rkStream, pkLink);
    int iQuantity = 0;
    rkStream.ReadQuantity(iQuantity, 4);
    // The null slots are placeholders; their number must equal the number of ReadLink calls,
    // because Link resolves one link per slot.
    m_kTextures.assign(static_cast<size_t>(iQuantity), Pointer<Texture>());
    for (int i = 0; i < iQuantity; ++i)
        rkStream.ReadLink<Texture>(pkLink);
    iQuantity = 0;
    rkStream.ReadQuantity(iQuantity, 4);
    m_kUVs.assign(static_cast<size_t>(iQuantity), std::vector<Vector2f>());
    for (std::vector<Vector2f>& rkUVs : m_kUVs)
        ReadArray<float>(rkStream, rkUVs);
    ReadArray<float>(rkStream, Colors);
}

void Effect::Link(Stream& rkStream, Stream::Link* pkLink)
{
    Object::Link(rkStream, pkLink);
    for (Pointer<Texture>& rspkTexture : m_kTextures)
    {
        rkStream.ResolveLink(pkLink, rspkTexture);
        if (!rspkTexture)
        {
            rkStream.Fail("effect \"%s\" lists a null texture", static_cast<const char*>(GetName()));
            return;
        }
    }
}

bool Effect::Register(Stream& rkStream, const Object* pkParent, const char* acName) const
{
    if (!Object::Register(rkStream, pkParent, acName))
        return false;
    for (const Pointer<Texture>& rspkTexture : m_kTextures)
        rspkTexture->Register(rkStream, this);
    return true;
}

void Effect::Save(Stream& rkStream) const
{
    Object::Save(rkStream);
    rkStream.Write(static_cast<unsigned int>(m_kTextures.size()));
    for (const Pointer<Texture>& rspkTexture : m_kTextures)
        rkStream.Write(static_cast<const Object*>(rspkTexture));
    rkStream.Write(static_cast<unsigned int>(m_kUVs.size()));
    for (const std::vector<Vector2f>& rkUVs : m_kUVs)
        WriteArray<float>(rkStream, rkUVs);
    WriteArray<float>(rkStream, Colors);
}

int Effect::GetMemoryUsed() const
{
    int iBytes = Object::GetMemoryUsed() + static_cast<int>(sizeof(Effect) - sizeof(Object)) +
                 static_cast<int>(sizeof(ColorRGBA) * Colors.capacity());
    for (const std::vector<Vector2f>& rkUVs : m_kUVs)
        iBytes += static_cast<int>(sizeof(Vector2f) * rkUVs.capacity());
    return iBytes;
}

int Effect::GetDiskUsed() const
{
    // Two counts of 4 bytes and 4 bytes per texture link: 2 textures give 4 + 8 + 4 = 16 bytes
    // before the colour and coordinate arrays. This must stay in step with Save.
    int iBytes = Object::GetDiskUsed() + 4 + 4 * GetTextureQuantity() + 4 + ArrayDiskUsed(Colors);
    for (const std::vector<Vector2f>& rkUVs : m_kUVs)
        iBytes += ArrayDiskUsed(rkUVs);
    return iBytes;
}

}  // namespace Wm3
