/*
 * Adds a pan and its slide to the channel. The slide's values and its changed flag are streamed
 * with the pan, so a recorded slide is saved too; Link then overrides part of what was loaded when
 * the channel has no settings of its own.
 */
#include "sound/AudioHub/Channel2d.h"

namespace Sound {

const Wm3::Rtti Channel2d::TYPE("Sound.Channel2d", &Channel::TYPE);

Wm3::Object* Channel2d::Factory(Wm3::Stream& rkStream)
{
    Channel2d* pkObject = new Channel2d(false);
    pkObject->Load(rkStream, rkStream.CreateLink(pkObject));
    return pkObject;
}

Channel2d::Channel2d(bool bFlag)
    : Channel(bFlag), m_dPan(0.0), m_dPanSlideTime(0.0), m_dPanSlideStart(0.0), m_dPanSlideEnd(0.0),
      m_bPanChanged(false)
{
}

const Wm3::Rtti& Channel2d::GetType() const
{
    return TYPE;
}

void Channel2d::Load(Wm3::Stream& rkStream, Wm3::Stream::Link* pkLink)
{
    Channel::Load(rkStream, pkLink);
    rkStream.Read(m_dPan);
    rkStream.Read(m_dPanSlideTime);
    rkStream.Read(m_dPanSlideStart);
    rkStream.Read(m_dPanSlideEnd);
    rkStream.Read(m_bPanChanged);
}

void Channel2d::Link(Wm3::Stream& rkStream, Wm3::Stream::Link* pkLink)
{
    Channel::Link(rkStream, pkLink);
    if (!m_bOwnSettings)
    {
        // Raised although nobody called SetPan, so that the pan set here counts as a change still
        // to be applied.
        m_bPanChanged = true;
        m_dPan = 0.0;
        m_dPanSlideTime = 0.0;
    }
}

void Channel2d::Save(Wm3::Stream& rkStream) const
{
    Channel::Save(rkStream);
    rkStream.Write(m_dPan);
    rkStream.Write(m_dPanSlideTime);
    rkStream.Write(m_dPanSlideStart);
    rkStream.Write(m_dPanSlideEnd);
    rkStream.Write(m_bPanChanged);
}

int Channel2d::GetMemoryUsed() const
{
    return Channel::GetMemoryUsed() + static_cast<int>(sizeof(Channel2d) - sizeof(Channel));
}

int Channel2d::GetDiskUsed() const
{
    // Four 8-byte doubles and a 1-byte flag: 32 + 1 = 33.
    return Channel::GetDiskUsed() + 33;
}

void Channel2d::SetPan(float fPan, float fTime)
{
    m_bPanChanged = true;
    // Must be taken before m_dPan is overwritten below. Unlike the volume, the pan takes its
    // target at once: from 0.0, SetPan(1.0f, 2.0f) records a slide from 0.0 to 1.0 and GetPan
    // answers 1.0 straight away.
    m_dPanSlideStart = m_dPan;
    m_dPanSlideEnd = fPan;
    m_dPan = fPan;
    m_dPanSlideTime = fTime;
}

}  // namespace Sound
