#pragma once

#include "platform/wm3/math/Matrix3.h"
#include "platform/wm3/math/Vector3.h"
#include "sound/AudioHub/Channel.h"

namespace Sound {

// A channel placed in space: position, orientation (its front is the third
// column), velocity and 3D attributes of its own.
//
// Stream record: the channel's, then position, orientation, velocity, min
// distance, max distance, inside angle, outside angle, outside volume
// (floats) and mute at max (bool): 99 bytes. Loading sets the inside angle
// to the outside angle; linked without settings of its own, it takes its
// source's 3D attributes.
class Channel3d : public Channel
{
public:
    static const Wm3::Rtti TYPE;
    static Wm3::Object* Factory(Wm3::Stream& rkStream);

    explicit Channel3d(bool bFlag = false);

    const Wm3::Rtti& GetType() const override;
    void Load(Wm3::Stream& rkStream, Wm3::Stream::Link* pkLink) override;
    void Link(Wm3::Stream& rkStream, Wm3::Stream::Link* pkLink) override;
    void Save(Wm3::Stream& rkStream) const override;
    int GetMemoryUsed() const override;
    int GetDiskUsed() const override;
    using Channel::Update;

    // Copies the placement; the renderer sends it at every step.
    void Update(const Wm3::Vector3<float>& rkPosition, const Wm3::Matrix3<float>& rkOrientation,
                const Wm3::Vector3<float>& rkVelocity);
    void SetParams(float fMinDistance, float fMaxDistance, float fInsideAngle, float fOutsideAngle,
                   float fOutsideVolume, bool bMuteAtMax);

    const Wm3::Vector3<float>& GetPosition() const { return m_kPosition; }
    const Wm3::Matrix3<float>& GetOrientation() const { return m_kOrientation; }
    const Wm3::Vector3<float>& GetVelocity() const { return m_kVelocity; }
    float GetMinDistance() const { return m_fMinDistance; }
    float GetMaxDistance() const { return m_fMaxDistance; }

private:
    friend class SoundRenderer;

    Wm3::Vector3<float> m_kPosition;
    Wm3::Matrix3<float> m_kOrientation;
    Wm3::Vector3<float> m_kVelocity;
    bool m_b3dChanged;
    float m_fMinDistance;
    float m_fMaxDistance;
    float m_fInsideAngle;
    float m_fOutsideAngle;
    float m_fOutsideVolume;
    bool m_bMuteAtMax;
};

}  // namespace Sound
