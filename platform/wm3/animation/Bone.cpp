/*
 * Extends a scene node with an optional mixer that poses the node's subtree during the scene
 * update. When streamed, the mixer arrives in two steps: Load reads its link, and Link later turns
 * that into the pointer.
 */
#include "platform/wm3/animation/Bone.h"

namespace Wm3 {

const Rtti Bone::TYPE("Wm3.Bone", &Node::TYPE);

Object* Bone::Factory(Stream& rkStream)
{
    Bone* pkObject = new Bone;
    pkObject->Load(rkStream, rkStream.CreateLink(pkObject));
    return pkObject;
}

Bone::Bone(int iQuantity, int iGrowBy) : Node(iQuantity, iGrowBy) {}

Bone::~Bone() = default;

const Rtti& Bone::GetType() const
{
    return TYPE;
}

void Bone::UpdateWorldData(double dAppTime)
{
    // The value -MAX_REAL marks an update without controllers, which leaves the pose as it is.
    // Apply comes before the Node update, which would otherwise work from the previous local
    // transformations.
    if (m_spkMixer && dAppTime != -Mathd::MAX_REAL)
        m_spkMixer->Apply(dAppTime, this);
    Node::UpdateWorldData(dAppTime);
}

void Bone::Load(Stream& rkStream, Stream::Link* pkLink)
{
    Node::Load(rkStream, pkLink);
    rkStream.ReadLink<Mixer>(pkLink);
}

void Bone::Link(Stream& rkStream, Stream::Link* pkLink)
{
    Node::Link(rkStream, pkLink);
    if (rkStream.HasFailed())
        return;
    rkStream.ResolveLink(pkLink, m_spkMixer);
}

bool Bone::Register(Stream& rkStream, const Object* pkParent, const char* acName) const
{
    if (!Node::Register(rkStream, pkParent, acName))
        return false;
    if (m_spkMixer)
        m_spkMixer->Register(rkStream, this);
    return true;
}

void Bone::Save(Stream& rkStream) const
{
    Node::Save(rkStream);
    rkStream.Write(static_cast<const Object*>(m_spkMixer));
}

int Bone::GetMemoryUsed() const
{
    return Node::GetMemoryUsed() + static_cast<int>(sizeof(Bone) - sizeof(Node));
}

int Bone::GetDiskUsed() const
{
    // Four bytes for the mixer's link, which Save writes even without a mixer.
    return Node::GetDiskUsed() + 4;
}

}  // namespace Wm3
