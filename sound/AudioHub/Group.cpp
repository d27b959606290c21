/*
 * Keeps a list of channels and passes play, pause and stop on to them. Membership is recorded on
 * both sides: the group's entries point at the channel, and the channel's m_kListings names the
 * groups that list it, so neither side need keep a pointer to a destroyed one. A stored list comes
 * back in two steps: Load makes the empty entries and Link fills them. Removal empties entries
 * without shortening the list, so an entry is tested for null before it is used.
 */
#include "sound/AudioHub/Group.h"

#include "sound/AudioHub/Channel.h"

#include <algorithm>

namespace Sound {

const Wm3::Rtti Group::TYPE("Sound.Group", &Wm3::Object::TYPE);

Wm3::Object* Group::Factory(Wm3::Stream& rkStream)
{
    Group* pkObject = new Group;
    pkObject->Load(rkStream, rkStream.CreateLink(pkObject));
    return pkObject;
}

Group::Group() : m_kChannels(1, 1), m_fVolume(1.0f) {}

Group::~Group()
{
    // Channels can outlive the group, and each would otherwise keep a pointer to it in its
    // listings.
    for (int i = 0; i < m_kChannels.GetQuantity(); ++i)
    {
        if (m_kChannels[i])
            Unlist(m_kChannels[i]);
    }
}

void Group::List(Channel* pkChannel)
{
    // A channel may fill several entries of a loaded list but is listed once per group, so a
    // single Unlist is enough.
    std::vector<Group*>& rkListings = pkChannel->m_kListings;
    if (std::find(rkListings.begin(), rkListings.end(), this) == rkListings.end())
        rkListings.push_back(this);
}

void Group::Unlist(Channel* pkChannel)
{
    std::erase(pkChannel->m_kListings, this);
}

void Group::ForgetChannel(Channel* pkChannel)
{
    // The loop runs on after a match because a loaded list may name the same channel twice.
    for (int i = 0; i < m_kChannels.GetQuantity(); ++i)
    {
        if (m_kChannels[i] == pkChannel)
            m_kChannels[i] = nullptr;
    }
    Unlist(pkChannel);
}

const Wm3::Rtti& Group::GetType() const
{
    return TYPE;
}

Wm3::Object* Group::GetObjectByName(const Wm3::String& rkName)
{
    return Wm3::Object::GetObjectByName(rkName);
}

void Group::GetAllObjectsByName(const Wm3::String& rkName, Wm3::TArray<Wm3::Object*>& rkObjects)
{
    Wm3::Object::GetAllObjectsByName(rkName, rkObjects);
}

Wm3::Object* Group::GetObjectByID(unsigned int uiID)
{
    return Wm3::Object::GetObjectByID(uiID);
}

void Group::Load(Wm3::Stream& rkStream, Wm3::Stream::Link* pkLink)
{
    Wm3::Object::Load(rkStream, pkLink);
    int iCount = 0;
    rkStream.Read(iCount);
    rkStream.Read(m_fVolume);
    if (iCount < 0)
        iCount = 0;
    // Each link takes 4 bytes. Checking the count before the loop keeps a damaged record from
    // growing the list without bound; on failure the old entries stay.
    if (!rkStream.CheckQuantity(iCount, 4))
    {
        rkStream.Fail("group \"%s\" lists %d channels, more than its record holds",
                      static_cast<const char*>(GetName()), iCount);
        return;
    }
    m_kChannels.RemoveAll();
    for (int i = 0; i < iCount; ++i)
    {
        rkStream.ReadLink<Channel>(pkLink);
        // The empty entry holds the place that Link fills from the link just read.
        m_kChannels.Append(nullptr);
    }
}

void Group::Link(Wm3::Stream& rkStream, Wm3::Stream::Link* pkLink)
{
    Wm3::Object::Link(rkStream, pkLink);
    for (int i = 0; i < m_kChannels.GetQuantity(); ++i)
    {
        // Entries are resolved in the order Load read their links. A link that resolves to null
        // leaves an empty entry and lists nothing.
        rkStream.ResolveLink(pkLink, m_kChannels[i]);
        if (m_kChannels[i])
            List(m_kChannels[i]);
    }
}

bool Group::Register(Wm3::Stream& rkStream, const Wm3::Object* pkParent, const char* acName) const
{
    if (!Wm3::Object::Register(rkStream, pkParent, pkParent ? nullptr : acName))
        return false;
    // Channels are registered only if the base accepted this group.
    for (int i = 0; i < m_kChannels.GetQuantity(); ++i)
    {
        if (m_kChannels[i])
            m_kChannels[i]->Register(rkStream, this);
    }
    return true;
}

void Group::Save(Wm3::Stream& rkStream) const
{
    Wm3::Object::Save(rkStream);
    rkStream.Write(m_kChannels.GetQuantity());
    rkStream.Write(m_fVolume);
    for (int i = 0; i < m_kChannels.GetQuantity(); ++i)
        rkStream.Write(static_cast<const Wm3::Object*>(m_kChannels[i]));
}

std::unique_ptr<Wm3::StringTree> Group::SaveStrings() const
{
    return std::make_unique<Wm3::StringTree>(1, 1);
}

int Group::GetMemoryUsed() const
{
    return Wm3::Object::GetMemoryUsed() + static_cast<int>(sizeof(Group) - sizeof(Wm3::Object)) +
           m_kChannels.GetMaxQuantity() * static_cast<int>(sizeof(Channel*));
}

int Group::GetDiskUsed() const
{
    // Count and volume take 8 bytes and each entry 4, empty ones included: three entries give 8 +
    // 12 = 20.
    return Wm3::Object::GetDiskUsed() + 8 + 4 * m_kChannels.GetQuantity();
}

void Group::AddChannel(Channel* pkChannel)
{
    if (!pkChannel || pkChannel->m_spkGroup == this)
        return;
    // The old group is left while m_spkGroup still names it; only then is the reference changed.
    pkChannel->RemoveFromGroup();
    pkChannel->m_spkGroup = this;
    List(pkChannel);
    for (int i = 0; i < m_kChannels.GetQuantity(); ++i)
    {
        // With entries A, null, B a new channel C gives A, C, B.
        if (!m_kChannels[i])
        {
            m_kChannels[i] = pkChannel;
            return;
        }
    }
    m_kChannels.Append(pkChannel);
}

void Group::RemoveChannel(Channel* pkChannel)
{
    if (!pkChannel)
        return;
    ForgetChannel(pkChannel);
    // The reference is cleared last, after the group's own members have been used.
    pkChannel->m_spkGroup = nullptr;
}

void Group::Play()
{
    for (int i = 0; i < m_kChannels.GetQuantity(); ++i)
    {
        if (m_kChannels[i] && m_kChannels[i]->IsPaused())
            m_kChannels[i]->Play();
    }
}

void Group::Pause()
{
    for (int i = 0; i < m_kChannels.GetQuantity(); ++i)
    {
        if (m_kChannels[i])
            m_kChannels[i]->Pause();
    }
}

void Group::Stop()
{
    for (int i = 0; i < m_kChannels.GetQuantity(); ++i)
    {
        if (m_kChannels[i])
            m_kChannels[i]->Stop();
    }
}

Channel* Group::GetChannel(int i) const
{
    return i >= 0 && i < m_kChannels.GetQuantity() ? m_kChannels[i] : nullptr;
}

}  // namespace Sound
