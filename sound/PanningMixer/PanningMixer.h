#pragma once

#include "platform/wm3/math/Matrix3.h"
#include "platform/wm3/math/Vector3.h"
#include "sound/BassMixer/BassMixer.h"
#include "sound/PanningMixer/BassStereoChannelInfo.h"
#include "sound/PanningMixer/BassStereoSourceInfo.h"

namespace Sound {

// The stereo renderer plug-in: everything plays as plain stereo samples at
// 22.05 kHz, without the library's 3D sound. It keeps the 3D placement,
// the listener and the volume and frequency slides in its records and works
// out, at every step of a playing channel (ChannelApplyChanges), a distance
// gain and a pan for 3D channels and the volume of running slides, sent as
// 100 ms slides. Frequencies are not sent.
class PanningMixer : public BassMixer
{
public:
    explicit PanningMixer(LoaderFactory* pkLoaderFactory);

    bool Init(int iDevice) override;

protected:
    BassSourceInfo* NewSourceInfo() override { return new BassStereoSourceInfo; }
    BassChannelInfo* NewChannelInfo() override { return new BassStereoChannelInfo; }
    DWORD GetSampleFlags(bool b3dMode) const override;
    void BeforePlay(BassChannelInfo*) override {}
    void AfterPlay(BassChannelInfo* pkInfo) override;
    const char* GetReserveFailure() const override;

    void SourceSet3dParams(SourceInfo* pkInfo, const float& rfMinDistance, const float& rfMaxDistance,
                           const float& rfInsideAngle, const float& rfOutsideAngle, const float& rfOutsideVolume,
                           const bool& rbMuteAtMax) override;
    void ChannelSetParams(ChannelInfo* pkInfo, const float& rfVolume, const float& rfPan,
                          const float& rfFrequency) override;
    void ChannelSet3dParams(ChannelInfo* pkInfo, const float& rfMinDistance, const float& rfMaxDistance,
                            const float& rfInsideAngle, const float& rfOutsideAngle, const float& rfOutsideVolume,
                            const bool& rbMuteAtMax) override;
    void ChannelSet3dPosition(ChannelInfo* pkInfo, const Wm3::Vector3<float>& rkPosition,
                              const Wm3::Matrix3<float>& rkOrientation, const Wm3::Vector3<float>& rkVelocity) override;
    void ChannelFrequencySlide(ChannelInfo* pkInfo, const int& riFrom, const int& riTo,
                               const float& rfSeconds) override;
    void ChannelVolumeSlide(ChannelInfo* pkInfo, const float& rfFrom, const float& rfTo,
                            const float& rfSeconds) override;
    void ChannelApplyChanges(ChannelInfo* pkInfo) override;
    void SetListener3dPosition(Listener* pkListener, const Wm3::Vector3<float>& rkPosition,
                               const Wm3::Matrix3<float>& rkOrientation, const Wm3::Vector3<float>& rkVelocity) override;
    void SetListener3dFactors(Listener* pkListener, const float& rfDistance, const float& rfRolloff,
                              const float& rfDoppler) override;
    void Finish() override {}

    // Records the mode and replaces the sample's flags by mono or none.
    void SourceSet3dMode(SourceInfo* pkInfo, bool b3dMode);

private:
    bool m_bPanSwitch;
    bool m_bUpdateSwitch;
    Wm3::Vector3<float> m_kListenerPosition;
    Wm3::Vector3<float> m_kListenerVelocity;
    Wm3::Matrix3<float> m_kListenerOrientation;
    float m_fListenerDistance;
    float m_fListenerRolloff;
    float m_fListenerDoppler;
};

}  // namespace Sound
