/*
 * Streams a scene-graph leaf together with its channel, and passes that channel on during the
 * scene passes. Loading takes two steps: Load reads the channel's link, and Link later resolves it
 * into the pointer. Saving mirrors this, with Register passing on to the channel and Save writing
 * the reference after the spatial's own data. A node without a channel is valid, and the passes
 * then do nothing for it.
 */
#include "sound/AudioHub/SoundNode.h"

#include "sound/AudioHub/SoundRenderer.h"

namespace Sound {

const Wm3::Rtti SoundNode::TYPE("Sound.SoundNode", &Wm3::Spatial::TYPE);

Wm3::Object* SoundNode::Factory(Wm3::Stream& rkStream)
{
    SoundNode* pkObject = new SoundNode;
    pkObject->Load(rkStream, rkStream.CreateLink(pkObject));
    return pkObject;
}

SoundNode::SoundNode(Channel3d* pkChannel) : m_spkChannel(pkChannel) {}

const Wm3::Rtti& SoundNode::GetType() const
{
    return TYPE;
}

Wm3::Object* SoundNode::GetObjectByName(const Wm3::String& rkName)
{
    return Wm3::Spatial::GetObjectByName(rkName);
}

void SoundNode::GetAllObjectsByName(const Wm3::String& rkName, Wm3::TArray<Wm3::Object*>& rkObjects)
{
    Wm3::Spatial::GetAllObjectsByName(rkName, rkObjects);
}

Wm3::Object* SoundNode::GetObjectByID(unsigned int uiID)
{
    return Wm3::Spatial::GetObjectByID(uiID);
}

void SoundNode::Load(Wm3::Stream& rkStream, Wm3::Stream::Link* pkLink)
{
    Wm3::Spatial::Load(rkStream, pkLink);
    // Links are read and resolved in the same order, the spatial's first, so a new link must be
    // added at the same place in Load, Link and Save.
    rkStream.ReadLink<Channel3d>(pkLink);
}

void SoundNode::Link(Wm3::Stream& rkStream, Wm3::Stream::Link* pkLink)
{
    Wm3::Spatial::Link(rkStream, pkLink);
    rkStream.ResolveLink(pkLink, m_spkChannel);
}

bool SoundNode::Register(Wm3::Stream& rkStream, const Wm3::Object* pkParent, const char* acName) const
{
    if (!Wm3::Spatial::Register(rkStream, pkParent, acName))
        return false;
    if (m_spkChannel)
        m_spkChannel->Register(rkStream, this);
    return true;
}

void SoundNode::Save(Wm3::Stream& rkStream) const
{
    Wm3::Spatial::Save(rkStream);
    rkStream.Write(static_cast<const Wm3::Object*>(m_spkChannel));
}

std::unique_ptr<Wm3::StringTree> SoundNode::SaveStrings() const
{
    return std::make_unique<Wm3::StringTree>(1, 1);
}

int SoundNode::GetMemoryUsed() const
{
    return Wm3::Spatial::GetMemoryUsed() + static_cast<int>(sizeof(SoundNode) - sizeof(Wm3::Spatial));
}

int SoundNode::GetDiskUsed() const
{
    // The 4 bytes are the channel link that Save writes; both change together.
    return Wm3::Spatial::GetDiskUsed() + 4;
}

void SoundNode::Bind(Wm3::Renderer*, SoundRenderer* pkSoundRenderer)
{
    if (m_spkChannel && pkSoundRenderer)
        pkSoundRenderer->Bind(static_cast<Channel*>(m_spkChannel));
}

void SoundNode::UpdateRS(Wm3::GlobalStateStack*, Wm3::LightStack*)
{
    // The channel's own velocity is handed back to it, so moving the node does not alter it.
    if (m_spkChannel)
        m_spkChannel->Update(World.GetTranslate(), World.GetRotate(), m_spkChannel->GetVelocity());
}

}  // namespace Sound
