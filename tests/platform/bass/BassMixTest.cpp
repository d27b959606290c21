/*
 * Plays sine samples through the mixer and measures the rendered sound, so volume, pan, pitch,
 * looping and position are judged by what comes out. A test loads a sample, takes a channel from
 * it, sets attributes, plays and then renders a stretch of time. Rendering is what moves playback
 * on, so results do not depend on the wall clock. After a change of level a short stretch is
 * rendered and dropped before measuring.
 */
#include "LoopbackFixture.h"

#include <cmath>

namespace {

using BassMixTest = LoopbackFixture;

TEST_F(BassMixTest, PanAndVolumeShapeTheStereoLevels)
{
    const HSAMPLE hSample = LoadSine(440.0f, 2.0f, BASS_FLAG_SOFTWARE);
    const HCHANNEL hRight = BASS_SampleGetChannel(hSample, true);
    // The values are frequency, volume and pan. -1 leaves the frequency as it is and pan 100 is
    // fully right.
    ASSERT_TRUE(BASS_ChannelSetAttributes(hRight, -1, 100, 100));
    ASSERT_TRUE(BASS_ChannelPlay(hRight, true));
    const SoundSignals::Render kRight = RenderSeconds(0.2);
    EXPECT_GT(kRight.Rms(1), 5.0 * kRight.Rms(0));

    ASSERT_TRUE(BASS_ChannelSetAttributes(hRight, -1, 50, 0));
    // Thrown away, so the change from the old level does not spoil the measurement.
    RenderSeconds(0.05);
    const SoundSignals::Render kHalf = RenderSeconds(0.2);
    EXPECT_NEAR(kHalf.Rms(0), kHalf.Rms(1), 0.01 * kHalf.Rms(1));

    // -101 keeps the pan. The marker cannot be -1 here, since that is a valid pan between -100 and
    // 100.
    ASSERT_TRUE(BASS_ChannelSetAttributes(hRight, -1, 100, -101));
    RenderSeconds(0.05);
    const SoundSignals::Render kFull = RenderSeconds(0.2);
    // Volume goes from 50 to 100, so the level must double.
    EXPECT_NEAR(kFull.Rms(0) / kHalf.Rms(0), 2.0, 0.02);

    // The global sample volume scales every channel.
    ASSERT_TRUE(BASS_SetConfig(BASS_CONFIG_SAMPLE_VOLUME, 25));
    RenderSeconds(0.05);
    const SoundSignals::Render kQuarter = RenderSeconds(0.2);
    // The global setting drops to 25 percent while the channel stays at 100, so the full level is
    // four times this one.
    EXPECT_NEAR(kFull.Rms(0) / kQuarter.Rms(0), 4.0, 0.04);
    EXPECT_FALSE(BASS_SetConfig(BASS_CONFIG_SAMPLE_VOLUME, 101));
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_PARAMETER);
}

TEST_F(BassMixTest, SlidesReachTheirTargetsInTheirTime)
{
    const HSAMPLE hSample = LoadSine(440.0f, 3.0f, BASS_FLAG_SOFTWARE);
    const HCHANNEL hChannel = BASS_SampleGetChannel(hSample, true);
    ASSERT_TRUE(BASS_ChannelPlay(hChannel, true));
    const double dFull = RenderSeconds(0.1).Rms(0);
    // Slides the playback rate to 880 and the volume to 0 over 500 ms, leaving the pan alone. The
    // 880 is a sample rate, not the pitch of the tone.
    ASSERT_TRUE(BASS_ChannelSlideAttributes(hChannel, 880, 0, -101, 500));
    const SoundSignals::Render kSlide = RenderSeconds(0.6);
    // Half way the volume is half; after 500 ms it is silent.
    EXPECT_NEAR(kSlide.Rms(0, Frames(0.24), Frames(0.02)) / dFull, 0.5, 0.05);
    EXPECT_LT(kSlide.Rms(0, Frames(0.505), Frames(0.09)), 1e-4);
    // Both start at values other than the expected ones, so the call has to fill them in.
    DWORD uiFrequency = 0;
    DWORD uiVolume = 1;
    ASSERT_TRUE(BASS_ChannelGetAttributes(hChannel, &uiFrequency, &uiVolume, nullptr));
    EXPECT_EQ(uiFrequency, 880u);
    EXPECT_EQ(uiVolume, 0u);
}

TEST_F(BassMixTest, FrequencyChangesThePitch)
{
    const HSAMPLE hSample = LoadSine(500.0f, 1.0f, BASS_FLAG_SOFTWARE);
    const HCHANNEL hChannel = BASS_SampleGetChannel(hSample, true);
    ASSERT_TRUE(BASS_ChannelPlay(hChannel, true));
    EXPECT_NEAR(RenderSeconds(0.2).Frequency(Frames(0.01), Frames(0.18)), 500.0, 2.0);
    // The frequency attribute is the playback rate: running the sample at twice the output rate
    // turns 500 Hz into 1000 Hz.
    ASSERT_TRUE(BASS_ChannelSetAttributes(hChannel, 2 * kRate, -1, -101));
    EXPECT_NEAR(RenderSeconds(0.2).Frequency(Frames(0.01), Frames(0.18)), 1000.0, 4.0);
}

TEST_F(BassMixTest, LoopedSoundsGoOnAndOthersEnd)
{
    const HSAMPLE hSample = LoadSine(440.0f, 0.1f, BASS_FLAG_SOFTWARE);
    const HCHANNEL hOnce = BASS_SampleGetChannel(hSample, true);
    const HCHANNEL hLooped = BASS_SampleGetChannel(hSample, true);
    // The two channels are panned to opposite sides, so each can be measured by itself in one
    // render: left for the single play, right for the loop.
    ASSERT_TRUE(BASS_ChannelSetAttributes(hOnce, -1, -1, -100));
    ASSERT_TRUE(BASS_ChannelSetAttributes(hLooped, -1, -1, 100));
    ASSERT_TRUE(BASS_ChannelSetFlags(hLooped, BASS_FLAG_LOOP));
    ASSERT_TRUE(BASS_ChannelPlay(hOnce, true));
    ASSERT_TRUE(BASS_ChannelPlay(hLooped, true));
    const SoundSignals::Render kRender = RenderSeconds(1.0);
    // The sample lasts 0.1 s, so in the last 0.2 s of the render only the looped channel can still
    // sound.
    EXPECT_GT(kRender.Rms(1, Frames(0.8), Frames(0.2)), 0.1);
    EXPECT_LT(kRender.Rms(0, Frames(0.8), Frames(0.2)), 0.02);
    EXPECT_EQ(BASS_ChannelIsActive(hLooped), BASS_ACTIVE_PLAYING);
    // An ended channel is gone: its slot is free and its handle invalid.
    EXPECT_EQ(BASS_ChannelIsActive(hOnce), BASS_ACTIVE_STOPPED);
    EXPECT_FALSE(BASS_ChannelPlay(hOnce, true));
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_HANDLE);
}

TEST_F(BassMixTest, ChannelLimitPerSample)
{
    // The last argument allows two channels at once. The third request fails until one is stopped,
    // which gives its slot back.
    const HSAMPLE hSample = LoadSine(440.0f, 1.0f, BASS_FLAG_SOFTWARE, 2);
    const HCHANNEL hFirst = BASS_SampleGetChannel(hSample, true);
    ASSERT_NE(BASS_SampleGetChannel(hSample, true), 0u);
    EXPECT_EQ(BASS_SampleGetChannel(hSample, true), 0u);
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_NO_CHANNEL);
    ASSERT_TRUE(BASS_ChannelStop(hFirst));
    EXPECT_NE(BASS_SampleGetChannel(hSample, true), 0u);
    // Stopping an ended or unknown handle is harmless.
    EXPECT_FALSE(BASS_ChannelStop(hFirst));
    EXPECT_FALSE(BASS_ChannelPlay(0, true));
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_HANDLE);
}

TEST_F(BassMixTest, PositionAndPauseKeepThePlace)
{
    const HSAMPLE hSample = LoadSine(440.0f, 1.0f, BASS_FLAG_SOFTWARE);
    const HCHANNEL hChannel = BASS_SampleGetChannel(hSample, true);
    // An odd byte position is rounded down to a whole frame.
    ASSERT_TRUE(BASS_ChannelSetPosition(hChannel, 44101));
    ASSERT_TRUE(BASS_ChannelPlay(hChannel, false));
    RenderSeconds(0.1);
    // Positions are in bytes and a frame has two, so 0.1 s adds 2 * Frames(0.1) to the start at
    // 44100. The tolerance is 64 frames.
    EXPECT_NEAR(static_cast<double>(BASS_ChannelGetPosition(hChannel)), 44100 + 2 * Frames(0.1), 2 * 64);
    ASSERT_TRUE(BASS_ChannelPause(hChannel));
    EXPECT_EQ(BASS_ChannelIsActive(hChannel), BASS_ACTIVE_PAUSED);
    const QWORD ulPaused = BASS_ChannelGetPosition(hChannel);
    EXPECT_LT(RenderSeconds(0.1).Rms(0), 1e-6);
    // False resumes at the stored position, while true a few lines below restarts from 0.
    ASSERT_TRUE(BASS_ChannelPlay(hChannel, false));
    EXPECT_EQ(BASS_ChannelGetPosition(hChannel), ulPaused);
    ASSERT_TRUE(BASS_ChannelPlay(hChannel, true));
    EXPECT_EQ(BASS_ChannelGetPosition(hChannel), 0u);
    // The one-second sample is 88200 bytes long, so this is the first position past its end.
    EXPECT_FALSE(BASS_ChannelSetPosition(hChannel, 88200));
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_POSITION);
    EXPECT_NEAR(BASS_ChannelBytes2Seconds(hChannel, 44100), 0.5, 1e-6);
}

TEST_F(BassMixTest, StoppedOutputRefusesToPlay)
{
    const HSAMPLE hSample = LoadSine(440.0f, 1.0f, BASS_FLAG_SOFTWARE);
    const HCHANNEL hChannel = BASS_SampleGetChannel(hSample, true);
    ASSERT_TRUE(BASS_Stop());
    // The channel keeps its handle while the output is stopped, and the same one plays again after
    // BASS_Start.
    EXPECT_FALSE(BASS_ChannelPlay(hChannel, true));
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_NOT_STARTED);
    ASSERT_TRUE(BASS_Start());
    EXPECT_TRUE(BASS_ChannelPlay(hChannel, true));
}

}  // namespace
