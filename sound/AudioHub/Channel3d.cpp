/*
 * Adds a placement in space and distance and cone parameters to the channel. Update replaces the
 * placement and SetParams the parameters. After loading, the own-settings flag decides in Link
 * whether the streamed parameters stay or the source's take their place.
 */
#include "sound/AudioHub/Channel3d.h"

#include "platform/wm3/math/Math.h"

namespace Sound {

const Wm3::Rtti Channel3d::TYPE("Sound.Channel3d", &Channel::TYPE);

Wm3::Object* Channel3d::Factory(Wm3::Stream& rkStream)
{
    Channel3d* pkObject = new Channel3d(false);
    pkObject->Load(rkStream, rkStream.CreateLink(pkObject));
    return pkObject;
}

// Both angles start at a full turn in radians, so the inside and outside cones coincide. The
// changed flag starts set, so the initial parameters count as not yet applied.
Channel3d::Channel3d(bool bFlag)
    : Channel(bFlag), m_kPosition(0.0f, 0.0f, 0.0f), m_kOrientation(Wm3::Matrix3<float>::IDENTITY),
      m_kVelocity(0.0f, 0.0f, 0.0f), m_b3dChanged(true), m_fMinDistance(1.0f), m_fMaxDistance(100.0f),
      m_fInsideAngle(static_cast<float>(2.0 * Wm3::Mathd::PI)),
      m_fOutsideAngle(static_cast<float>(2.0 * Wm3::Mathd::PI)), m_fOutsideVolume(0.0f), m_bMuteAtMax(false)
{
}

const Wm3::Rtti& Channel3d::GetType() const
{
    return TYPE;
}

void Channel3d::Load(Wm3::Stream& rkStream, Wm3::Stream::Link* pkLink)
{
    Channel::Load(rkStream, pkLink);
    rkStream.Read(m_kPosition);
    rkStream.Read(m_kOrientation);
    rkStream.Read(m_kVelocity);
    rkStream.Read(m_fMinDistance);
    rkStream.Read(m_fMaxDistance);
    rkStream.Read(m_fInsideAngle);
    rkStream.Read(m_fOutsideAngle);
    rkStream.Read(m_fOutsideVolume);
    rkStream.Read(m_bMuteAtMax);
    m_fInsideAngle = m_fOutsideAngle;
}

void Channel3d::Link(Wm3::Stream& rkStream, Wm3::Stream::Link* pkLink)
{
    // Must run first: it resolves the source used below, and it tests m_bOwnSettings for the
    // volume before this method sets that flag.
    Channel::Link(rkStream, pkLink);
    // A channel without a source keeps its own values.
    if (!m_bOwnSettings && m_spkSource)
    {
        m_spkSource->Get3dParams(m_fMinDistance, m_fMaxDistance, m_fInsideAngle, m_fOutsideAngle, m_fOutsideVolume);
        // The mute flag is not among the values asked of the source, so the loaded one is replaced
        // by the constructor's default.
        m_bMuteAtMax = false;
        // From now on the values count as the channel's own: if it is saved and loaded again, they
        // are kept and the source is not asked.
        m_bOwnSettings = true;
    }
}

void Channel3d::Save(Wm3::Stream& rkStream) const
{
    Channel::Save(rkStream);
    rkStream.Write(m_kPosition);
    rkStream.Write(m_kOrientation);
    rkStream.Write(m_kVelocity);
    rkStream.Write(m_fMinDistance);
    rkStream.Write(m_fMaxDistance);
    rkStream.Write(m_fInsideAngle);
    rkStream.Write(m_fOutsideAngle);
    rkStream.Write(m_fOutsideVolume);
    rkStream.Write(m_bMuteAtMax);
}

int Channel3d::GetMemoryUsed() const
{
    return Channel::GetMemoryUsed() + static_cast<int>(sizeof(Channel3d) - sizeof(Channel));
}

int Channel3d::GetDiskUsed() const
{
    // Position 12, orientation 36 and velocity 12 bytes, five floats with 20 and a 1-byte flag:
    // 81.
    return Channel::GetDiskUsed() + 81;
}

void Channel3d::Update(const Wm3::Vector3<float>& rkPosition, const Wm3::Matrix3<float>& rkOrientation,
                       const Wm3::Vector3<float>& rkVelocity)
{
    // Stores the placement only; m_b3dChanged and m_bOwnSettings stay as they are, unlike in
    // SetParams.
    m_kPosition = rkPosition;
    m_kOrientation = rkOrientation;
    m_kVelocity = rkVelocity;
}

void Channel3d::SetParams(float fMinDistance, float fMaxDistance, float fInsideAngle, float fOutsideAngle,
                          float fOutsideVolume, bool bMuteAtMax)
{
    m_fMinDistance = fMinDistance;
    m_fMaxDistance = fMaxDistance;
    m_fInsideAngle = fInsideAngle;
    m_fOutsideAngle = fOutsideAngle;
    m_fOutsideVolume = fOutsideVolume;
    m_bMuteAtMax = bMuteAtMax;
    m_b3dChanged = true;
    // Keeps Link from replacing these values after a save and load. Channel::Link tests the same
    // flag, so the streamed volume is then kept as well.
    m_bOwnSettings = true;
}

}  // namespace Sound
