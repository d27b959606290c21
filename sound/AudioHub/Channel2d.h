#pragma once

#include "sound/AudioHub/Channel.h"

namespace Sound {

// A channel with a stereo pan (-1 left to 1 right) that slides.
//
// Stream record: the channel's, then pan, pan slide time, pan slide start,
// pan slide end (doubles) and pan changed (bool): 51 bytes. Loaded without
// settings of its own, its pan is centred at its first step.
class Channel2d : public Channel
{
public:
    static const Wm3::Rtti TYPE;
    static Wm3::Object* Factory(Wm3::Stream& rkStream);

    explicit Channel2d(bool bFlag = false);

    const Wm3::Rtti& GetType() const override;
    void Load(Wm3::Stream& rkStream, Wm3::Stream::Link* pkLink) override;
    void Link(Wm3::Stream& rkStream, Wm3::Stream::Link* pkLink) override;
    void Save(Wm3::Stream& rkStream) const override;
    int GetMemoryUsed() const override;
    int GetDiskUsed() const override;

    // A slide from the current pan to fPan over fTime seconds.
    void SetPan(float fPan, float fTime);
    double GetPan() const { return m_dPan; }

private:
    friend class SoundRenderer;

    double m_dPan;
    double m_dPanSlideTime;
    double m_dPanSlideStart;
    double m_dPanSlideEnd;
    bool m_bPanChanged;
};

}  // namespace Sound
