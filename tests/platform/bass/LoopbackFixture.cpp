/*
 * Each test gets the audio library initialised at 44100 Hz on the loopback device, and BASS_Free
 * closes it again afterwards. Test sounds are built in memory: LoadSine encodes a sine as a WAV
 * image and passes it to Load, and RenderSeconds then pulls the output as frames.
 */
#include "LoopbackFixture.h"

#include "platform/bass/BassLoopback.h"

void LoopbackFixture::SetUp()
{
    ASSERT_TRUE(BASS_Init(BASS_DEVICE_LOOPBACK, kRate, BASS_FLAG_INIT_3D, nullptr, nullptr));
}

void LoopbackFixture::TearDown()
{
    BASS_Free();
}

HSAMPLE LoopbackFixture::Load(const std::vector<unsigned char>& rkFile, DWORD uiFlags, DWORD uiMax)
{
    const HSAMPLE hSample =
        BASS_SampleLoad(true, rkFile.data(), 0, static_cast<DWORD>(rkFile.size()), uiMax, uiFlags);
    EXPECT_NE(hSample, 0u) << "error " << BASS_ErrorGetCode();
    return hSample;
}

HSAMPLE LoopbackFixture::LoadSine(float fFrequency, float fSeconds, DWORD uiFlags, DWORD uiMax)
{
    return Load(SoundSignals::EncodeWav(SoundSignals::Sine(fFrequency, fSeconds, kRate), kRate), uiFlags, uiMax);
}

SoundSignals::Render LoopbackFixture::RenderSeconds(double dSeconds)
{
    SoundSignals::Render kRender;
    kRender.Rate = kRate;
    // Two values per frame: 0.5 seconds is 22050 frames and 44100 values.
    kRender.Frames.resize(2 * static_cast<size_t>(Frames(dSeconds)));
    EXPECT_TRUE(BassLoopbackRender(kRender.Frames.data(), kRender.GetFrameQuantity()));
    return kRender;
}
