/*
 * Holds the settings of one playback, its slides and its links to a source and a group. The slide
 * setters only record start, end, time and a changed flag, and leave the current value alone until
 * the slide is applied. Membership is handled by the group: SetGroup and RemoveFromGroup forward
 * to it, and the destructor tells each group that lists the channel.
 */
#include "sound/AudioHub/Channel.h"

#include "sound/AudioHub/Group.h"

namespace Sound {

const Wm3::Rtti Channel::TYPE("Sound.Channel", &Wm3::Object::TYPE);

Wm3::Object* Channel::Factory(Wm3::Stream& rkStream)
{
    Channel* pkObject = new Channel(false);
    pkObject->Load(rkStream, rkStream.CreateLink(pkObject));
    return pkObject;
}

// A time-out of -1 means that no stop is due, the value SetVolume also uses without bStopWhenDone.
// Both slides start and end at the initial value, so they describe no movement.
Channel::Channel(bool bFlag)
    : m_bOwnSettings(false), m_iFrequency(-1), m_fVolume(1.0f), m_bLooped(false), m_bFlag(bFlag), m_dTimeOut(-1.0),
      m_dLastUpdateTime(0.0), m_dUpdateDelta(0.0), m_iState(StateStopped), m_iRequest(RequestNone),
      m_dVolumeSlideTime(0.0), m_dFrequencySlideTime(0.0), m_dVolumeSlideStart(1.0), m_dVolumeSlideEnd(1.0),
      m_iFrequencySlideStart(-1), m_iFrequencySlideEnd(-1), m_bVolumeChanged(false), m_bFrequencyChanged(false),
      m_bOneShot(false)
{
}

Channel::~Channel()
{
    // The loop walks a copy, so it stays valid even if ForgetChannel changes m_kListings.
    const std::vector<Group*> kListings = m_kListings;
    for (Group* pkGroup : kListings)
        pkGroup->ForgetChannel(this);
}

const Wm3::Rtti& Channel::GetType() const
{
    return TYPE;
}

Wm3::Object* Channel::GetObjectByName(const Wm3::String& rkName)
{
    return Wm3::Object::GetObjectByName(rkName);
}

void Channel::GetAllObjectsByName(const Wm3::String& rkName, Wm3::TArray<Wm3::Object*>& rkObjects)
{
    Wm3::Object::GetAllObjectsByName(rkName, rkObjects);
}

Wm3::Object* Channel::GetObjectByID(unsigned int uiID)
{
    return Wm3::Object::GetObjectByID(uiID);
}

void Channel::Load(Wm3::Stream& rkStream, Wm3::Stream::Link* pkLink)
{
    Wm3::Object::Load(rkStream, pkLink);
    // Links are read source first, then group; Save must write them and Link must resolve them in
    // that same order.
    rkStream.ReadLink<Source>(pkLink);
    rkStream.ReadLink<Group>(pkLink);
    rkStream.Read(m_bOwnSettings);
    rkStream.Read(m_fVolume);
    rkStream.Read(m_bLooped);
    rkStream.Read(m_iFrequency);
}

void Channel::Link(Wm3::Stream& rkStream, Wm3::Stream::Link* pkLink)
{
    Wm3::Object::Link(rkStream, pkLink);
    rkStream.ResolveLink(pkLink, m_spkSource);
    Group* pkGroup = nullptr;
    rkStream.ResolveLink(pkLink, pkGroup);
    // Sets the pointer only and does not call AddChannel, because a loaded group's list comes from
    // its own record.
    m_spkGroup = pkGroup;
    // Needs the source resolved above, and must come before the slide's ends are taken from
    // m_fVolume.
    if (!m_bOwnSettings && m_spkSource)
        m_fVolume = m_spkSource->GetVolume();
    // The renderer sets the volume to the slide's end at every step: the
    // slide starts where the loaded volume is.
    m_dVolumeSlideStart = m_fVolume;
    m_dVolumeSlideEnd = m_fVolume;
}

bool Channel::Register(Wm3::Stream& rkStream, const Wm3::Object* pkParent, const char* acName) const
{
    if (!Wm3::Object::Register(rkStream, pkParent, acName))
        return false;
    // Reached only when the base answers true; the source and the group are then registered with
    // this channel as their parent.
    if (m_spkSource)
        m_spkSource->Register(rkStream, this);
    if (m_spkGroup)
        m_spkGroup->Register(rkStream, this);
    return true;
}

void Channel::Save(Wm3::Stream& rkStream) const
{
    Wm3::Object::Save(rkStream);
    rkStream.Write(static_cast<const Wm3::Object*>(m_spkSource));
    rkStream.Write(static_cast<const Wm3::Object*>(m_spkGroup));
    rkStream.Write(m_bOwnSettings);
    rkStream.Write(m_fVolume);
    rkStream.Write(m_bLooped);
    rkStream.Write(m_iFrequency);
}

std::unique_ptr<Wm3::StringTree> Channel::SaveStrings() const
{
    return std::make_unique<Wm3::StringTree>(1, 1);
}

int Channel::GetMemoryUsed() const
{
    return Wm3::Object::GetMemoryUsed() + static_cast<int>(sizeof(Channel) - sizeof(Wm3::Object));
}

int Channel::GetDiskUsed() const
{
    // Two 4-byte links, two 1-byte flags, a 4-byte volume and a 4-byte frequency: 8 + 2 + 4 + 4 =
    // 18.
    return Wm3::Object::GetDiskUsed() + 18;
}

void Channel::Update(double dTime)
{
    // A last time of 0 stands for no update yet, so the first call leaves the delta as it is:
    // calls at 5.0 and 5.5 give deltas of 0.0 and 0.5.
    if (m_dLastUpdateTime > 0.0)
        m_dUpdateDelta = dTime - m_dLastUpdateTime;
    m_dLastUpdateTime = dTime;
}

void Channel::SetGroup(Group* pkGroup)
{
    // Null is ignored and does not mean leaving the group; RemoveFromGroup does that.
    if (pkGroup)
        pkGroup->AddChannel(this);
}

Group* Channel::GetGroup() const
{
    return m_spkGroup;
}

void Channel::RemoveFromGroup()
{
    if (m_spkGroup)
    {
        // Keep the group alive while it lets go of this channel.
        Wm3::Pointer<Group> spkGroup = m_spkGroup;
        spkGroup->RemoveChannel(this);
    }
}

void Channel::SetVolume(float fTarget, float fTime, bool bStopWhenDone)
{
    m_dVolumeSlideTime = fTime;
    m_bVolumeChanged = true;
    // Starts from the current volume, which is not changed here. At volume 1.0, SetVolume(0.0f,
    // 2.0f, true) records a slide from 1.0 to 0.0 and a time-out of 2.0, while GetVolume still
    // answers 1.0.
    m_dVolumeSlideStart = m_fVolume;
    m_dVolumeSlideEnd = fTarget;
    m_dTimeOut = bStopWhenDone ? fTime : -1.0;
}

void Channel::SetFrequency(int iFrequency, float fTime)
{
    if (iFrequency == m_iFrequency)
        return;
    // The start may be -1, the backend's own frequency, so whoever applies the slide cannot take
    // it for a rate in Hz.
    m_iFrequencySlideStart = m_iFrequency;
    m_dFrequencySlideTime = fTime;
    m_iFrequencySlideEnd = iFrequency;
    m_bFrequencyChanged = true;
}

}  // namespace Sound
