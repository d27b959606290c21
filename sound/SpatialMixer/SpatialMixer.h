/*
 * Declares the renderer that hands 3D placement to the audio library. The base class drives it
 * through the overridden hooks: the New methods supply the records, GetSampleFlags picks how a
 * sample is created, and the setters forward values to BASS as they arrive. Finish closes a round
 * of 3D changes, which stay unheard until then.
 */
#pragma once

#include "sound/BassMixer/BassMixer.h"
#include "sound/SpatialMixer/Bass3dChannelInfo.h"
#include "sound/SpatialMixer/Bass3dSourceInfo.h"

namespace Sound {

// The 3D renderer plug-in: 3D sources and channels play with the audio
// library's own 3D sound (distances, cones, doppler), output at 44.1 kHz.
// Sample flags: software, plus 3D and mono for a source in 3D mode.
class SpatialMixer : public BassMixer
{
public:
    explicit SpatialMixer(LoaderFactory* pkLoaderFactory);

    bool Init(int iDevice) override;

protected:
    // Returns a new object through a raw pointer, which the caller has to take over. The record
    // type adds nothing to its base.
    BassSourceInfo* NewSourceInfo() override { return new Bass3dSourceInfo; }
    BassChannelInfo* NewChannelInfo() override { return new Bass3dChannelInfo; }
    DWORD GetSampleFlags(bool b3dMode) const override;
    void BeforePlay(BassChannelInfo* pkInfo) override;
    void AfterPlay(BassChannelInfo* pkInfo) override;
    const char* GetReserveFailure() const override;

    void SourceSet3dParams(SourceInfo* pkInfo, const float& rfMinDistance, const float& rfMaxDistance,
                           const float& rfInsideAngle, const float& rfOutsideAngle, const float& rfOutsideVolume,
                           const bool& rbMuteAtMax) override;
    // rbMuteAtMax is accepted for the interface and not passed to the library, here as in
    // SourceSet3dParams.
    void ChannelSet3dParams(ChannelInfo* pkInfo, const float& rfMinDistance, const float& rfMaxDistance,
                            const float& rfInsideAngle, const float& rfOutsideAngle, const float& rfOutsideVolume,
                            const bool& rbMuteAtMax) override;
    void ChannelSet3dPosition(ChannelInfo* pkInfo, const Wm3::Vector3<float>& rkPosition,
                              const Wm3::Matrix3<float>& rkOrientation, const Wm3::Vector3<float>& rkVelocity) override;
    // A target of -1 means no frequency and is not sent. riFrom is not used.
    void ChannelFrequencySlide(ChannelInfo* pkInfo, const int& riFrom, const int& riTo,
                               const float& rfSeconds) override;
    void ChannelVolumeSlide(ChannelInfo* pkInfo, const float& rfFrom, const float& rfTo,
                            const float& rfSeconds) override;
    // Nothing to do per step: the library runs the slides itself, and the 3D changes wait for
    // Finish.
    void ChannelApplyChanges(ChannelInfo*) override {}
    void SetListener3dPosition(Listener* pkListener, const Wm3::Vector3<float>& rkPosition,
                               const Wm3::Matrix3<float>& rkOrientation, const Wm3::Vector3<float>& rkVelocity) override;
    void SetListener3dFactors(Listener* pkListener, const float& rfDistance, const float& rfRolloff,
                              const float& rfDoppler) override;
    void Finish() override;

    // Replaces the sample's flags by the 3D flag or none.
    void SourceSet3dMode(SourceInfo* pkInfo, bool b3dMode);
    static BASS_3DVECTOR makeBassVect(const Wm3::Vector3<float>& rkVector);
};

}  // namespace Sound
