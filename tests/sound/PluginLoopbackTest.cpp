/*
 * Plays generated tones through each renderer plug-in and judges the result by the rendered
 * output: loudness per side, frequency, silence, and the log. The tests share one pattern: write a
 * file, make a sample and a channel, request something, advance once to let the request take
 * effect, then advance again and measure that second render. Output index 0 is the left side and 1
 * the right. Requests may wait for the renderer's next tick, so a measurement taken straight after
 * a change could still contain the old sound.
 */
#include "PluginFixture.h"

#include "tests/support/LogCapture.h"

#include <cmath>

namespace {

using Wm3::Pointer;
using Wm3::Vector3;

// Combines both sides as the root of the sum of squares, so 0.3 and 0.4 give 0.5. The result
// scales with amplitude: halving the volume halves it, which the ratio checks below depend on.
double Power(const SoundSignals::Render& rkRender)
{
    return std::hypot(rkRender.Rms(0), rkRender.Rms(1));
}

TEST_P(PluginFixture, SourceToTheRightIsLouderOnTheRight)
{
    AddTone("sounds/tone.wav", 440.0f, 2.0f);
    Pointer<Sound::Sample> spkSample = MakeSample("sounds/tone.wav");
    Pointer<Sound::Channel3d> spkChannel = Make3d(spkSample, Vector3<float>(2.0f, 0.0f, 0.0f));
    spkChannel->Play();
    // The render is thrown away; it only gives the position time to reach the mix before the
    // measured 0.3 s.
    Advance(0.5);
    const SoundSignals::Render kRight = Advance(0.3);
    EXPECT_GT(kRight.Rms(1), 3.0 * kRight.Rms(0));
    spkChannel->Update(Vector3<float>(-2.0f, 0.0f, 0.0f), Wm3::Matrix3<float>::IDENTITY, Vector3<float>());
    Advance(0.5);
    const SoundSignals::Render kLeft = Advance(0.3);
    EXPECT_GT(kLeft.Rms(0), 3.0 * kLeft.Rms(1));
}

TEST_P(PluginFixture, DistanceAttenuationFollowsMinAndRolloff)
{
    AddTone("sounds/tone.wav", 440.0f, 8.0f);
    Pointer<Sound::Sample> spkSample = MakeSample("sounds/tone.wav");
    // At distance 1 the source is inside its minimum distance of 2, so it sounds unattenuated and
    // serves as the reference.
    Pointer<Sound::Channel3d> spkChannel = Make3d(spkSample, Vector3<float>(0.0f, 0.0f, -1.0f), 2.0f, 100.0f);
    spkChannel->Play();
    Advance(0.5);
    const double dFull = Power(Advance(0.3));
    // SpatialMixer: the library's min / (min + rolloff (d - min)); PanningMixer
    // works out min / (min + 2 rolloff (d - min)) itself.
    const double dSteep = IsSpatial() ? 1.0 : 2.0;
    for (float fDistance : {4.0f, 10.0f})
    {
        spkChannel->Update(Vector3<float>(0.0f, 0.0f, -fDistance), Wm3::Matrix3<float>::IDENTITY, Vector3<float>());
        Advance(0.5);
        // With the minimum of 2, distance 4 gives 2 / 4 = 0.5 for SpatialMixer and 2 / 6 = 0.33
        // for PanningMixer; distance 10 gives 0.2 and 0.11.
        const double dExpected = 2.0 / (2.0 + dSteep * (fDistance - 2.0));
        // The tolerance has a fixed and a proportional part, 0.055 at an expected 0.5 and 0.04 at
        // 0.2, so quiet results are not held to an impossibly small margin.
        EXPECT_NEAR(Power(Advance(0.3)) / dFull, dExpected, 0.03 + 0.05 * dExpected) << fDistance;
    }
}

TEST_P(PluginFixture, ApproachingSourceSoundsHigher)
{
    if (!IsSpatial())
        GTEST_SKIP() << "the stereo plug-in has no doppler";
    AddTone("sounds/tone.wav", 1000.0f, 2.0f);
    Pointer<Sound::Sample> spkSample = MakeSample("sounds/tone.wav");
    Pointer<Sound::Channel3d> spkChannel = Make3d(spkSample, Vector3<float>(0.0f, 0.0f, -20.0f));
    spkChannel->Play();
    Advance(0.5);
    EXPECT_NEAR(Advance(0.3).Frequency(0, Frames(0.3)), 1000.0, 3.0);
    // A tenth of the speed of sound towards the listener.
    spkChannel->Update(Vector3<float>(0.0f, 0.0f, -20.0f), Wm3::Matrix3<float>::IDENTITY,
                       Vector3<float>(0.0f, 0.0f, 34.33f));
    Advance(0.5);
    // A source approaching at a tenth of the speed of sound is heard at f / (1 - 0.1), here about
    // 1111 Hz.
    EXPECT_NEAR(Advance(0.3).Frequency(0, Frames(0.3)), 1000.0 / 0.9, 4.0);
}

TEST_P(PluginFixture, LoopedSoundsLoopAndOthersEnd)
{
    AddTone("sounds/short.wav", 440.0f, 0.25f);
    Pointer<Sound::Sample> spkSample = MakeSample("sounds/short.wav");
    Pointer<Sound::Channel2d> spkOnce = Make2d(spkSample);
    Pointer<Sound::Channel2d> spkLooped = Make2d(spkSample);
    spkLooped->SetLooped(true);
    spkOnce->Play();
    spkLooped->Play();
    // Six times the length of the file, so the channel that does not loop has long ended and
    // whatever still sounds is the looped one.
    Advance(1.5);
    const SoundSignals::Render kLate = Advance(0.3);
    EXPECT_GT(Power(kLate), 0.1);
    EXPECT_TRUE(spkLooped->IsPlaying());
    EXPECT_FALSE(spkOnce->IsPlaying());
    spkLooped->Stop();
    Advance(0.1);
    EXPECT_LT(Power(Advance(0.2)), 1e-4);
}

TEST_P(PluginFixture, VolumeSlideReachesItsTargetInItsTime)
{
    AddTone("sounds/tone.wav", 440.0f, 4.0f);
    Pointer<Sound::Sample> spkSample = MakeSample("sounds/tone.wav");
    Pointer<Sound::Channel2d> spkChannel = Make2d(spkSample);
    spkChannel->Play();
    Advance(0.3);
    const double dFull = Power(Advance(0.2));
    spkChannel->SetVolume(0.0f, 1.0f, false);
    // Sent at the next tick (within 0.2 s), then a second long.
    const SoundSignals::Render kSlide = Advance(1.5);
    // Frames holds left and right values in turn, hence the factor 2 on each offset. The window is
    // centred on 0.6 s: a steady slide that began between 0 and 0.2 s is then at 0.4 to 0.6 of
    // full volume, well inside the limits checked next.
    const double dHalfWay = Power(SoundSignals::Render{kSlide.Rate, std::vector<float>(
        kSlide.Frames.begin() + 2 * Frames(0.55), kSlide.Frames.begin() + 2 * Frames(0.65))});
    EXPECT_GT(dHalfWay, 0.25 * dFull);
    EXPECT_LT(dHalfWay, 0.75 * dFull);
    // Even a slide that began 0.2 s late is over at 1.2 s, so the last 0.2 s from 1.3 s on must be
    // silent.
    EXPECT_LT(kSlide.Rms(0, Frames(1.3), Frames(0.2)), 0.01 * dFull);
    // With false as the last argument of SetVolume, reaching zero mutes the channel but does not
    // stop it.
    EXPECT_TRUE(spkChannel->IsPlaying());
}

TEST_P(PluginFixture, ChannelLimitRefusesTheExtraPlay)
{
    LogCapture kLog;
    AddTone("sounds/tone.wav", 440.0f, 2.0f);
    Pointer<Sound::Sample> spkSample = MakeSample("sounds/tone.wav");
    spkSample->SetMaxPlaybacks(1);
    Pointer<Sound::Channel2d> spkFirst = Make2d(spkSample);
    Pointer<Sound::Channel2d> spkSecond = Make2d(spkSample);
    spkFirst->Play();
    // The first channel has to hold the only playback before the second asks, otherwise which of
    // them is refused would be open.
    Advance(0.1);
    spkSecond->Play();
    Advance(0.5);
    EXPECT_TRUE(spkFirst->IsPlaying());
    EXPECT_FALSE(spkSecond->IsPlaying());
    // The refused request stays pending for the whole 0.5 s, yet the message may appear only once.
    // Play is not called again for the second channel; the same request succeeds further down.
    EXPECT_EQ(kLog.Count("Error: maximum allowed playback channels per source reached"), 1u);
    EXPECT_TRUE(kLog.Contains(GetParam() + "::ChannelPlay: Invalid channel handle"));
    // When the first stops, the second's request goes through.
    spkFirst->Stop();
    Advance(0.1);
    EXPECT_TRUE(spkSecond->IsPlaying());
}

TEST_P(PluginFixture, OggMusicPlaysToItsEnd)
{
    AddFile("sounds/music.ogg", SoundSignals::EncodeOgg(SoundSignals::Sine(330.0f, 1.0f, 44100), 44100));
    Pointer<Sound::Sample> spkSample = MakeSample("sounds/music.ogg");
    Pointer<Sound::Channel2d> spkChannel = Make2d(spkSample);
    spkChannel->Play();
    const SoundSignals::Render kPlaying = Advance(0.9);
    // The window runs from 0.1 s to 0.8 s, clear of the start and of the end of the one-second
    // file.
    EXPECT_GT(kPlaying.Rms(0, Frames(0.1), Frames(0.7)), 0.1);
    EXPECT_NEAR(kPlaying.Frequency(Frames(0.1), Frames(0.7)), 330.0, 2.0);
    EXPECT_TRUE(spkChannel->IsPlaying());
    // This takes the time to 1.3 s, past the end of the file, after the check at 0.9 s found it
    // still playing.
    Advance(0.4);
    EXPECT_FALSE(spkChannel->IsPlaying());
    EXPECT_LT(Power(Advance(0.2)), 1e-4);
}

TEST_P(PluginFixture, BadSoundFilesGiveTheErrorCodeAndSilence)
{
    const std::vector<unsigned char> kWav =
        SoundSignals::EncodeWav(SoundSignals::Sine(440.0f, 0.5f, 44100), 44100);
    // Cutting the bytes in half keeps the header but loses data it announces. The file is expected
    // to be refused as a whole, not played up to the cut.
    AddFile("sounds/truncated.wav", std::vector<unsigned char>(kWav.begin(), kWav.begin() + kWav.size() / 2));
    AddFile("sounds/empty.wav", {});
    AddFile("sounds/garbage.ogg", std::vector<unsigned char>(500, 0x5a));
    // A path out of the installation is refused like a missing file.
    for (const char* acPath : {"sounds/truncated.wav", "sounds/empty.wav", "sounds/garbage.ogg", "sounds/missing.wav",
                               "../outside.wav"})
    {
        // A new capture for each path starts the counts at zero, so one file's messages cannot
        // satisfy the check for the next.
        LogCapture kLog;
        Pointer<Sound::Sample> spkSample = MakeSample(acPath);
        Pointer<Sound::Channel2d> spkChannel = Make2d(spkSample);
        spkChannel->Play();
        EXPECT_LT(Power(Advance(0.5)), 1e-6) << acPath;
        EXPECT_FALSE(spkChannel->IsPlaying()) << acPath;
        EXPECT_EQ(kLog.Count(std::string("could not load source ") + acPath), 1u) << acPath;
        // Of these paths only "../outside.wav" lacks "s/", so it alone must give the read error.
        // The truncated, empty and garbage files are read and then rejected by format; for the
        // missing file the load error above is the whole check.
        if (std::string(acPath).find(".wav") != std::string::npos && std::string(acPath).find("s/") == std::string::npos)
        {
            EXPECT_TRUE(kLog.Contains(std::string("could not read the sound file ") + acPath)) << acPath;
        }
        else if (std::string(acPath) != "sounds/missing.wav")
        {
            EXPECT_TRUE(kLog.Contains(GetParam() + "::LoadSampleFromMemory: file format not recognized")) << acPath;
        }
    }
}

TEST_P(PluginFixture, FirstFrequencyChangeIsHeard)
{
    if (!IsSpatial())
        GTEST_SKIP() << "the stereo plug-in sends no frequencies";
    AddTone("sounds/tone.wav", 500.0f, 2.0f);
    Pointer<Sound::Sample> spkSample = MakeSample("sounds/tone.wav");
    Pointer<Sound::Channel2d> spkChannel = Make2d(spkSample);
    // Twice the file's own 44100 Hz plays it at double speed, so the 500 Hz tone is heard at 1000
    // Hz. The change is made before the first Play, when the channel has not sounded yet.
    spkChannel->SetFrequency(88200, 0.0f);
    spkChannel->Play();
    Advance(0.1);
    EXPECT_NEAR(Advance(0.3).Frequency(0, Frames(0.3)), 1000.0, 4.0);
}

TEST_P(PluginFixture, BindingAgainKeepsThePlayingChannelUnderControl)
{
    AddTone("sounds/tone.wav", 440.0f, 2.0f);
    Pointer<Sound::Sample> spkSample = MakeSample("sounds/tone.wav");
    // With a limit of 1, a playback that was lost instead of given back would block the second
    // Play below.
    spkSample->SetMaxPlaybacks(1);
    Pointer<Sound::Channel2d> spkChannel = Make2d(spkSample);
    spkChannel->Play();
    Advance(0.3);
    // A scene's bind pass runs again over a bound channel.
    Renderer()->Bind(static_cast<Sound::Channel*>(spkChannel));
    spkChannel->Stop();
    Advance(0.1);
    EXPECT_LT(Power(Advance(0.2)), 1e-4);
    // Its playback was given back: it plays again within its limit.
    spkChannel->Play();
    Advance(0.2);
    EXPECT_GT(Power(Advance(0.2)), 0.1);
}

TEST_P(PluginFixture, GlobalVolumeAndPanReachTheMix)
{
    AddTone("sounds/tone.wav", 440.0f, 3.0f);
    Pointer<Sound::Sample> spkSample = MakeSample("sounds/tone.wav");
    Pointer<Sound::Channel2d> spkChannel = Make2d(spkSample);
    spkChannel->Play();
    Advance(0.3);
    const SoundSignals::Render kCentre = Advance(0.2);
    EXPECT_NEAR(kCentre.Rms(0), kCentre.Rms(1), 0.02 * kCentre.Rms(0));
    // The channel keeps its own volume; only the factor over the whole mix changes, so the ratio
    // to the earlier render is the factor itself.
    Renderer()->SetGlobalVolume(0.5f);
    Advance(0.1);
    EXPECT_NEAR(Power(Advance(0.2)) / Power(kCentre), 0.5, 0.02);
    spkChannel->SetPan(1.0f, 0.0f);
    Advance(0.3);
    const SoundSignals::Render kRight = Advance(0.2);
    // The global volume is still 0.5 here, which does not matter because the two sides are
    // compared with each other.
    EXPECT_GT(kRight.Rms(1), 5.0 * kRight.Rms(0));
}

TEST_P(PluginFixture, PausedChannelsGoOnWhereTheyWere)
{
    // 440 Hz for a second, then 880 Hz.
    std::vector<float> kTone = SoundSignals::Sine(440.0f, 1.0f, 44100);
    const std::vector<float> kHigh = SoundSignals::Sine(880.0f, 1.0f, 44100);
    kTone.insert(kTone.end(), kHigh.begin(), kHigh.end());
    AddFile("sounds/steps.wav", SoundSignals::EncodeWav(kTone, 44100));
    Pointer<Sound::Sample> spkSample = MakeSample("sounds/steps.wav");
    Pointer<Sound::Channel2d> spkChannel = Make2d(spkSample);
    spkChannel->Play();
    Advance(0.7);
    spkChannel->Pause();
    Advance(0.1);
    EXPECT_LT(Power(Advance(0.2)), 1e-4);
    spkChannel->Play();
    // Playing resumes at about 0.7 s into the file, so the measured stretch starts near 1.15 s, in
    // the 880 Hz part. Had Play started again from the beginning, it would lie at 0.45 s and give
    // 440 Hz.
    Advance(0.45);
    EXPECT_NEAR(Advance(0.2).Frequency(0, Frames(0.2)), 880.0, 4.0);
}

// The parameter doubles as the suffix of each test's name, so a failure shows which plug-in it
// belongs to.
INSTANTIATE_TEST_SUITE_P(Plugins, PluginFixture, ::testing::Values("SpatialMixer", "PanningMixer"),
                         [](const ::testing::TestParamInfo<std::string>& rkInfo) { return rkInfo.param; });

}  // namespace
