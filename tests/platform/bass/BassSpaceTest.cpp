/*
 * Places looped tones around a listener at the origin and checks panning, distance fade, doppler
 * shift and sound cones in the rendered output. Changes to 3D positions and factors are collected
 * first and take effect at BASS_Apply3D, so each test sets them, applies them and then renders.
 * Levels are compared with a reference taken from the same channel, which cancels the level of the
 * tone itself.
 */
#include "LoopbackFixture.h"

#include <cmath>

namespace {

using BassSpaceTest = LoopbackFixture;

// The listener looks along -z with +y up, so +x is on the right.
const BASS_3DVECTOR kFront{0.0f, 0.0f, -1.0f};
const BASS_3DVECTOR kTop{0.0f, 1.0f, 0.0f};
const BASS_3DVECTOR kZero{0.0f, 0.0f, 0.0f};

// A 3D channel of a looped tone at a place, with the listener at the origin
// facing -z.
HCHANNEL PlaceTone(HSAMPLE hSample, BASS_3DVECTOR kPosition, BASS_3DVECTOR kVelocity = kZero, float fMin = 1.0f,
                   float fMax = 100.0f)
{
    const HCHANNEL hChannel = BASS_SampleGetChannel(hSample, true);
    EXPECT_TRUE(BASS_ChannelSetFlags(hChannel, BASS_FLAG_LOOP));
    // A cone of 360 degrees at full outside volume switches off any effect of direction, until a
    // test sets a narrower one.
    EXPECT_TRUE(BASS_ChannelSet3DAttributes(hChannel, 0, fMin, fMax, 360, 360, 100));
    EXPECT_TRUE(BASS_ChannelSet3DPosition(hChannel, &kPosition, nullptr, &kVelocity));
    EXPECT_TRUE(BASS_Set3DPosition(&kZero, &kZero, &kFront, &kTop));
    // Applied before playing, so the first rendered frame already has the right place.
    BASS_Apply3D();
    EXPECT_TRUE(BASS_ChannelPlay(hChannel, true));
    return hChannel;
}

// Combines both sides as the root of the sum of squares, so levels of 3 and 4 give 5. This gives
// one figure for loudness whichever side the sound is on.
double Power(const SoundSignals::Render& rkRender)
{
    return std::hypot(rkRender.Rms(0), rkRender.Rms(1));
}

TEST_F(BassSpaceTest, SourceToTheRightIsLouderOnTheRight)
{
    const HSAMPLE hSample = LoadSine(440.0f, 1.0f, BASS_FLAG_3D | BASS_FLAG_MONO | BASS_FLAG_SOFTWARE);
    const HCHANNEL hChannel = PlaceTone(hSample, {3.0f, 0.0f, 0.0f});
    const SoundSignals::Render kRight = RenderSeconds(0.2);
    EXPECT_GT(kRight.Rms(1), 3.0 * kRight.Rms(0));

    // Nothing moves before Apply3D.
    const BASS_3DVECTOR kLeft{-3.0f, 0.0f, 0.0f};
    // The null arguments leave orientation and velocity as they were.
    ASSERT_TRUE(BASS_ChannelSet3DPosition(hChannel, &kLeft, nullptr, nullptr));
    const SoundSignals::Render kStill = RenderSeconds(0.1);
    EXPECT_GT(kStill.Rms(1), 3.0 * kStill.Rms(0));
    BASS_Apply3D();
    const SoundSignals::Render kMoved = RenderSeconds(0.1);
    EXPECT_GT(kMoved.Rms(0), 3.0 * kMoved.Rms(1));
}

TEST_F(BassSpaceTest, DistanceAttenuationFollowsMinMaxAndRolloff)
{
    const HSAMPLE hSample = LoadSine(440.0f, 1.0f, BASS_FLAG_3D | BASS_FLAG_MONO | BASS_FLAG_SOFTWARE);
    // Stands exactly at the minimum distance of 2, where the gain is 1, so this level is the
    // reference for the rows below.
    const HCHANNEL hChannel = PlaceTone(hSample, {0.0f, 0.0f, -2.0f}, kZero, 2.0f, 20.0f);
    const double dAtMin = Power(RenderSeconds(0.2));
    struct Case
    {
        float Distance;
        float Rolloff;
        double Gain;
    };
    // Full volume to min; min / (min + rolloff (d - min)) up to max; no
    // further fade beyond it.
    const Case akCases[] = {{1.0f, 1.0f, 1.0},      {6.0f, 1.0f, 2.0 / 6.0},  {12.0f, 1.0f, 2.0 / 12.0},
                            {6.0f, 2.0f, 2.0 / 10.0}, {20.0f, 1.0f, 2.0 / 20.0}, {40.0f, 1.0f, 2.0 / 20.0}};
    for (const Case& rkCase : akCases)
    {
        // Straight ahead of the listener, so distance changes but direction does not.
        const BASS_3DVECTOR kAt{0.0f, 0.0f, -rkCase.Distance};
        ASSERT_TRUE(BASS_ChannelSet3DPosition(hChannel, &kAt, nullptr, nullptr));
        ASSERT_TRUE(BASS_Set3DFactors(1.0f, rkCase.Rolloff, 1.0f));
        BASS_Apply3D();
        RenderSeconds(0.05);
        // The tolerance is two percent of the expected gain, so faint rows are held as tightly as
        // loud ones.
        EXPECT_NEAR(Power(RenderSeconds(0.2)) / dAtMin, rkCase.Gain, 0.02 * rkCase.Gain)
            << rkCase.Distance << " units, rolloff " << rkCase.Rolloff;
    }
}

TEST_F(BassSpaceTest, ApproachingSourceSoundsHigher)
{
    const HSAMPLE hSample = LoadSine(1000.0f, 1.0f, BASS_FLAG_3D | BASS_FLAG_MONO | BASS_FLAG_SOFTWARE);
    // 34.33 units per second towards the listener: a tenth of the speed of
    // sound, so 1000 Hz is heard as 1000 / 0.9.
    PlaceTone(hSample, {0.0f, 0.0f, -50.0f}, {0.0f, 0.0f, 34.33f});
    const SoundSignals::Render kRender = RenderSeconds(0.3);
    // The window leaves out the first 0.05 s and covers the rest of the render.
    EXPECT_NEAR(kRender.Frequency(Frames(0.05), Frames(0.25)), 1000.0 / 0.9, 3.0);
    // Twice the doppler factor doubles the shift's speed ratio.
    ASSERT_TRUE(BASS_Set3DFactors(1.0f, 1.0f, 2.0f));
    BASS_Apply3D();
    const SoundSignals::Render kDouble = RenderSeconds(0.3);
    // The speed ratio is now 0.2, so the tone is expected near 1250 Hz.
    EXPECT_NEAR(kDouble.Frequency(Frames(0.05), Frames(0.25)), 1000.0 / 0.8, 4.0);
}

TEST_F(BassSpaceTest, OutsideTheConeTheOutsideVolume)
{
    const HSAMPLE hSample = LoadSine(440.0f, 1.0f, BASS_FLAG_3D | BASS_FLAG_MONO | BASS_FLAG_SOFTWARE);
    const HCHANNEL hChannel = PlaceTone(hSample, {0.0f, 0.0f, -1.0f});
    const double dOpen = Power(RenderSeconds(0.2));
    // Facing away from the listener with a narrow cone.
    const BASS_3DVECTOR kAway{0.0f, 0.0f, -1.0f};
    // Inner cone 30 degrees, outer cone 60, outside volume 25 percent. The -1 values keep the
    // distances set by PlaceTone.
    ASSERT_TRUE(BASS_ChannelSet3DAttributes(hChannel, 0, -1.0f, -1.0f, 30, 60, 25));
    // The source is in front of the listener and faces further away, so the listener is 180
    // degrees off its axis and well outside the outer cone. A null position keeps the place.
    ASSERT_TRUE(BASS_ChannelSet3DPosition(hChannel, nullptr, &kAway, nullptr));
    BASS_Apply3D();
    RenderSeconds(0.05);
    EXPECT_NEAR(Power(RenderSeconds(0.2)) / dOpen, 0.25, 0.01);
}

TEST_F(BassSpaceTest, ThreeDNeedsThreeDSamples)
{
    // Loaded without BASS_FLAG_3D, so its channels must refuse 3D attributes even if the output
    // itself supports them.
    const HSAMPLE hSample = LoadSine(440.0f, 1.0f, BASS_FLAG_SOFTWARE);
    const HCHANNEL hChannel = BASS_SampleGetChannel(hSample, true);
    EXPECT_FALSE(BASS_ChannelSet3DAttributes(hChannel, 0, 1.0f, 2.0f, 360, 360, 100));
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_NO_3D);
}

}  // namespace
