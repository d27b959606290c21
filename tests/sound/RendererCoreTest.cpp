/*
 * Tests the renderer core's own logic, with the backend replaced by a recording one and the clock
 * passed in by hand. Each test binds channels, places requests, calls Update with chosen times,
 * and then checks the recorded calls together with the channels' states. Time matters in two ways:
 * requests are acted on in the next update, while settings and ended channels wait for a tick,
 * about 0.2 s apart. Updates 0.01 s apart therefore stay within one tick, and updates 0.5 s apart
 * each reach a new one.
 */
#include "RecordingRenderer.h"

#include "base/log/LogCategory.h"
#include "platform/wm3/object/Stream.h"
#include "sound/AudioHub/Channel3d.h"
#include "sound/AudioHub/RegisterSoundFactories.h"
#include "sound/AudioHub/Sample.h"
#include "sound/AudioHub/SoundLog.h"
#include "sound/AudioHub/StreamSource.h"
#include "sound/AudioHub/Tools.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using Wm3::Pointer;

// The order of the members matters: the factory is built before the renderer that takes its
// address and is destroyed after it, and the samples are released before both.
class RendererCoreTest : public ::testing::Test
{
protected:
    // Any device other than 0 counts as real; with 0, Update would make no backend calls at all.
    RendererCoreTest() : m_kRenderer(&m_kFactory) { m_kRenderer.Init(1); }

    // A bound 2D channel named acName playing a sample of that name.
    Pointer<Sound::Channel2d> MakeChannel(const char* acName, int iMaxPlaybacks = 16)
    {
        Pointer<Sound::Sample> spkSample = Sound::Tools::CreateSample(&m_kRenderer, acName);
        spkSample->SetMaxPlaybacks(iMaxPlaybacks);
        // Kept so that a test can reach a channel's sample later, for instance to share its limit
        // or to unbind it.
        m_kSamples.push_back(spkSample);
        Pointer<Sound::Channel2d> spkChannel = Sound::Tools::Channel2dFromSource(&m_kRenderer, spkSample, false);
        spkChannel->SetName(acName);
        return spkChannel;
    }

    static int Count(const std::vector<std::string>& rkCalls, const std::string& rkCall)
    {
        return static_cast<int>(std::count(rkCalls.begin(), rkCalls.end(), rkCall));
    }

    ScriptedLoaderFactory m_kFactory;
    RecordingRenderer m_kRenderer;
    std::vector<Pointer<Sound::Sample>> m_kSamples;
};

TEST_F(RendererCoreTest, TicksKeepTheirRhythm)
{
    Pointer<Sound::Channel2d> spkChannel = MakeChannel("a");
    m_kRenderer.SetLastTick(1.0);
    struct Call
    {
        double Now;
        bool Finish;
        double LastTick;
    };
    // The channel started at 1.05 is stepped then; no tick is due before
    // 1.25 because 1.0 + 0.20000000298023224 > 1.20; a gap moves the tick to
    // now - granularity.
    spkChannel->Play();
    // Each row is the time of the update, whether Finish is expected, and the tick afterwards. At
    // 1.25 the tick moves on by one step from 1.0 to about 1.2, not to the clock, so one late
    // update does not delay the ticks after it. At 10.0 many steps were missed; they are dropped,
    // not made up one by one, leaving 9.8.
    const Call akCalls[] = {{1.05, true, 1.0},
                            {1.10, false, 1.0},
                            {1.20, false, 1.0},
                            {1.25, true, 1.2000000029802322},
                            {10.0, true, 10.0 - static_cast<double>(0.2f)}};
    for (const Call& rkCall : akCalls)
    {
        m_kRenderer.Update(rkCall.Now);
        const std::vector<std::string> kCalls = m_kRenderer.Take();
        EXPECT_EQ(Count(kCalls, "Finish"), rkCall.Finish ? 1 : 0) << rkCall.Now;
        EXPECT_DOUBLE_EQ(m_kRenderer.GetLastTick(), rkCall.LastTick) << rkCall.Now;
    }
}

TEST_F(RendererCoreTest, RequestsBecomeStates)
{
    Pointer<Sound::Channel2d> spkChannel = MakeChannel("a");
    struct Step
    {
        void (Sound::Channel::*Request)();
        bool Loaded;
        bool Plays;
        int State;
        int RequestAfter;
        const char* Calls;
    };
    // The steps run in order on one channel, each from the state the last one left. Play first
    // waits for the source without any call, then is tried and refused, and both times the request
    // stays. Playing a channel that already plays stops it first and starts it again.
    const Step akSteps[] = {
        {&Sound::Channel::Play, false, true, Sound::Channel::StateStopped, Sound::Channel::RequestPlay, ""},
        {&Sound::Channel::Play, true, false, Sound::Channel::StateStopped, Sound::Channel::RequestPlay, "ChannelPlay a"},
        {&Sound::Channel::Play, true, true, Sound::Channel::StatePlaying, Sound::Channel::RequestNone, "ChannelPlay a"},
        {&Sound::Channel::Play, true, true, Sound::Channel::StatePlaying, Sound::Channel::RequestNone,
         "ChannelStop a,ChannelPlay a"},
        {&Sound::Channel::Pause, true, true, Sound::Channel::StatePaused, Sound::Channel::RequestNone, "ChannelPause a"},
        {&Sound::Channel::Stop, true, true, Sound::Channel::StateStopped, Sound::Channel::RequestNone, "ChannelStop a"},
    };
    double dNow = 1.0;
    for (const Step& rkStep : akSteps)
    {
        m_kRenderer.SourcesLoad = rkStep.Loaded;
        m_kRenderer.PlaysSucceed = rkStep.Plays;
        ((*spkChannel).*rkStep.Request)();
        // Steps of 0.01 s are far shorter than a tick, so this also shows that requests do not
        // wait for one.
        m_kRenderer.Update(dNow += 0.01);
        std::string kCalls;
        for (const std::string& rkCall : m_kRenderer.Take())
        {
            // Keeps only the play, stop and pause calls; settings and Finish are recorded in the
            // same updates and would clutter the comparison. The search with rfind at 0 is a test
            // for a prefix.
            if (rkCall.rfind("ChannelPlay", 0) == 0 || rkCall.rfind("ChannelStop", 0) == 0 ||
                rkCall.rfind("ChannelPause", 0) == 0)
                kCalls += (kCalls.empty() ? "" : ",") + rkCall;
        }
        EXPECT_EQ(spkChannel->GetState(), rkStep.State) << rkStep.Calls;
        EXPECT_EQ(spkChannel->GetRequest(), rkStep.RequestAfter) << rkStep.Calls;
        EXPECT_EQ(kCalls, rkStep.Calls);
    }
    // Asked twice before an update, it plays once.
    spkChannel->Play();
    spkChannel->Play();
    m_kRenderer.Update(dNow += 0.01);
    EXPECT_EQ(Count(m_kRenderer.Take(), "ChannelPlay a"), 1);
}

TEST_F(RendererCoreTest, RandomOffsetsGoToTheChannelThePlayTook)
{
    Pointer<Sound::Channel2d> spkChannel = MakeChannel("a");
    spkChannel->PlayRandomOffset();
    m_kRenderer.Update(1.0);
    std::vector<std::string> kCalls = m_kRenderer.Take();
    const auto kPlay = std::find(kCalls.begin(), kCalls.end(), "ChannelPlay a");
    ASSERT_NE(kPlay, kCalls.end());
    // Searching only up to the play gives kPlay itself when nothing is found, so this says that no
    // position was set before the play. An offset set earlier would go to a channel the play had
    // not yet taken.
    EXPECT_EQ(std::find(kCalls.begin(), kPlay, "ChannelSetPosition a"), kPlay);
    EXPECT_NE(std::find(kPlay, kCalls.end(), "ChannelSetPosition a"), kCalls.end());
}

TEST_F(RendererCoreTest, LoadedChannelsKeepTheirSourcesVolume)
{
    Pointer<Sound::Sample> spkSample = Sound::Tools::CreateSample(&m_kRenderer, "quiet");
    spkSample->SetVolume(0.4f);
    Pointer<Sound::Channel2d> spkChannel = new Sound::Channel2d;
    // Linked directly and not through Tools, so the channel does not pick up the sample's volume
    // before it is saved.
    spkChannel->SetSource(spkSample);
    // As a scene file leaves it: linked without settings of its own.
    Sound::RegisterSoundFactories();
    Wm3::Stream kSave;
    kSave.Insert(spkChannel);
    Wm3::TArray<unsigned char> kBytes;
    ASSERT_TRUE(kSave.Save(kBytes));
    Wm3::Stream kLoad;
    ASSERT_TRUE(kLoad.Load(kBytes.GetArray(), kBytes.GetQuantity()));
    auto* pkLoaded = static_cast<Sound::Channel2d*>(kLoad.GetObjectAt(0));
    m_kRenderer.Bind(static_cast<Sound::Channel*>(pkLoaded));
    pkLoaded->Play();
    // Runs for a second, across several ticks, so a default volume sent late would show up as
    // well.
    for (double dNow = 1.0; dNow < 2.0; dNow += 0.1)
        m_kRenderer.Update(dNow);
    EXPECT_TRUE(pkLoaded->IsPlaying());
    EXPECT_FLOAT_EQ(pkLoaded->GetVolume(), 0.4f);
}

TEST_F(RendererCoreTest, NothingHappensWithoutARealDevice)
{
    // A second renderer is needed because the fixture's own one was started with a real device.
    // Both share the factory, and nothing is bound to the other, so Made covers this renderer
    // alone.
    RecordingRenderer kSilent(&m_kFactory);
    kSilent.Init(0);
    Pointer<Sound::Sample> spkSample = Sound::Tools::CreateSample(&kSilent, "a");
    Pointer<Sound::Channel2d> spkChannel = Sound::Tools::Channel2dFromSource(&kSilent, spkSample, false);
    spkChannel->Play();
    kSilent.Update(5.0);
    EXPECT_TRUE(kSilent.Take().empty());
    // The request is kept and not dropped, although nothing will act on it.
    EXPECT_EQ(spkChannel->GetRequest(), Sound::Channel::RequestPlay);
    EXPECT_EQ(m_kFactory.Made, 0);
}

TEST_F(RendererCoreTest, PlaybackLimitIsLoggedOnceAndRetried)
{
    LogCapture kLog;
    Pointer<Sound::Channel2d> spkFirst = MakeChannel("limited", 1);
    // Both channels use the same sample, whose limit of 1 counts playbacks per source and not per
    // channel.
    Pointer<Sound::Channel2d> spkSecond = Sound::Tools::Channel2dFromSource(&m_kRenderer, m_kSamples[0], false);
    spkSecond->SetName("second");
    spkFirst->Play();
    m_kRenderer.Update(1.0);
    spkSecond->Play();
    // The request is retried in these updates and refused each time, which is what makes the
    // single log message below meaningful.
    for (double dNow = 1.01; dNow < 1.1; dNow += 0.01)
        m_kRenderer.Update(dNow);
    EXPECT_EQ(spkSecond->GetRequest(), Sound::Channel::RequestPlay);
    EXPECT_EQ(kLog.Count("maximum allowed playback channels per source reached"), 1u);
    // The first ends: at the next tick the second plays.
    m_kRenderer.ChannelsPlay = false;
    m_kRenderer.Update(1.5);
    // The switch answers for every channel, so it must be back to true before the second is
    // expected to play, or that one would look ended too.
    m_kRenderer.ChannelsPlay = true;
    spkSecond->Play();
    m_kRenderer.Update(1.51);
    EXPECT_EQ(spkSecond->GetState(), Sound::Channel::StatePlaying);
}

TEST_F(RendererCoreTest, FinishedOneShotsGoAndTheWalkGoesOn)
{
    Pointer<Sound::Sample> spkSample = Sound::Tools::CreateSample(&m_kRenderer, "shot");
    // Each one-shot's pointer goes out of scope at the end of its round, so from then on only the
    // renderer keeps the channel alive.
    for (int i = 0; i < 8; ++i)
    {
        Pointer<Sound::Channel2d> spkShot = Sound::Tools::OneShot2dFromSource(&m_kRenderer, spkSample, false);
        spkShot->Play();
    }
    Pointer<Sound::Channel2d> spkKept = MakeChannel("kept");
    spkKept->Play();
    m_kRenderer.Update(1.0);
    // Eight one-shots and the kept channel.
    EXPECT_EQ(m_kRenderer.GetChannelRecordQuantity(), 9);
    m_kRenderer.ChannelsPlay = false;
    // All nine channels end in this one update, so eight records are removed during the same pass
    // over the channels that must still reach the ninth.
    m_kRenderer.Update(1.5);
    // Every channel was stepped; the one-shots are unbound, the kept one
    // stays bound while someone holds it.
    EXPECT_EQ(spkKept->GetState(), Sound::Channel::StateStopped);
    EXPECT_EQ(m_kRenderer.GetChannelRecordQuantity(), 1);
    // With the last outside reference gone, the next tick finds the stopped channel held by nobody
    // else and unbinds it.
    spkKept = nullptr;
    m_kRenderer.Update(2.0);
    EXPECT_EQ(m_kRenderer.GetChannelRecordQuantity(), 0);
}

TEST_F(RendererCoreTest, ListenerCallsOnlyWithAListener)
{
    Pointer<Sound::Sample> spkSample = Sound::Tools::CreateSample(&m_kRenderer, "engine");
    Pointer<Sound::Channel3d> spkChannel = new Sound::Channel3d;
    spkChannel->SetSource(spkSample);
    spkChannel->SetName("engine");
    m_kRenderer.Bind(static_cast<Sound::Channel*>(spkChannel));
    // Binding a 3D channel switches its sample to 3D mode, without the test asking for it.
    EXPECT_TRUE(spkSample->Get3dMode());
    spkChannel->Play();
    m_kRenderer.Update(1.0);
    std::vector<std::string> kCalls = m_kRenderer.Take();
    EXPECT_EQ(Count(kCalls, "ChannelSet3dPosition engine"), 0);
    // The missing listener holds back only the position calls; the rest of the update is carried
    // out and finished as usual.
    EXPECT_EQ(Count(kCalls, "Finish"), 1);

    Pointer<Sound::Listener> spkListener = new Sound::Listener;
    m_kRenderer.SetListener(spkListener);
    // The first tick with a listener sends what had been waiting: the channel's 3D settings and
    // the listener's position and factors.
    m_kRenderer.Update(1.5);
    kCalls = m_kRenderer.Take();
    EXPECT_EQ(Count(kCalls, "ChannelSet3dParams engine"), 1);
    EXPECT_EQ(Count(kCalls, "ChannelSet3dPosition engine"), 1);
    EXPECT_EQ(Count(kCalls, "SetListener3dPosition"), 1);
    EXPECT_EQ(Count(kCalls, "SetListener3dFactors"), 1);
    // Nothing has changed since the last tick, so settings and listener are not sent again, while
    // the position of a playing 3D channel goes out on every tick.
    m_kRenderer.Update(2.0);
    kCalls = m_kRenderer.Take();
    EXPECT_EQ(Count(kCalls, "ChannelSet3dParams engine"), 0);
    EXPECT_EQ(Count(kCalls, "ChannelSet3dPosition engine"), 1);
    EXPECT_EQ(Count(kCalls, "SetListener3dPosition"), 0);
}

TEST_F(RendererCoreTest, TimeOutsCountTheTimeThatPassed)
{
    Pointer<Sound::Channel2d> spkChannel = MakeChannel("fade");
    spkChannel->Play();
    m_kRenderer.Update(1.0);
    // A fade of 0.5 s at 60 frames a second stops after about 30 frames,
    // not after the few that subtracting the time since the tick would take.
    spkChannel->SetVolume(0.0f, 0.5f, true);
    int iFrames = 0;
    // The limit of 100 frames ends the loop if the fade never stops the channel; the check below
    // then fails instead of the test hanging.
    for (double dNow = 1.0; spkChannel->GetState() == Sound::Channel::StatePlaying && iFrames < 100; ++iFrames)
        m_kRenderer.Update(dNow += 1.0 / 60.0);
    EXPECT_NEAR(iFrames, 30, 1);
    // A clock that goes back does not count.
    spkChannel->Play();
    m_kRenderer.Update(5.0);
    spkChannel->SetVolume(0.0f, 0.5f, true);
    // The clock jumps back by 4 s. Taken as elapsed time regardless of sign, that would exceed the
    // 0.5 s fade and stop the channel.
    m_kRenderer.Update(1.0);
    EXPECT_EQ(spkChannel->GetState(), Sound::Channel::StatePlaying);
}

TEST_F(RendererCoreTest, FailedLoadsAreLoggedOnceAndNotRetried)
{
    LogCapture kLog;
    m_kFactory.Next = ScriptedLoaderFactory::Outcome::FAIL;
    Pointer<Sound::Channel2d> spkChannel = MakeChannel("broken.wav");
    spkChannel->Play();
    for (double dNow = 1.0; dNow < 2.0; dNow += 0.1)
        m_kRenderer.Update(dNow);
    // Many updates asked for the source, but one failed attempt settles it, and the message is
    // logged only once.
    EXPECT_EQ(m_kFactory.Made, 1);
    EXPECT_EQ(kLog.Count("could not load source broken.wav"), 1u);
    // The play request outlives the failure; it simply never becomes a playing state.
    EXPECT_EQ(spkChannel->GetRequest(), Sound::Channel::RequestPlay);

    // A loader that finishes although the backend refused the data.
    m_kFactory.Next = ScriptedLoaderFactory::Outcome::FINISH;
    m_kRenderer.AcceptData = false;
    Pointer<Sound::Channel2d> spkRefused = MakeChannel("refused.wav");
    // This channel is never played, so its loader comes from the source being bound and updated,
    // not from a request.
    for (double dNow = 2.0; dNow < 3.0; dNow += 0.1)
        m_kRenderer.Update(dNow);
    // The count includes the failed loader above, so the refused source also had exactly one.
    EXPECT_EQ(m_kFactory.Made, 2);
    EXPECT_FALSE(m_kRenderer.AllSourcesLoaded());
}

TEST_F(RendererCoreTest, UnbindingASourceUnbindsItsChannels)
{
    Pointer<Sound::Channel2d> spkChannel = MakeChannel("a");
    spkChannel->Play();
    m_kRenderer.Update(1.0);
    // The channel is playing and still held by the test at this point, and yet it must go with its
    // source; its record would otherwise point to a source record that no longer exists.
    m_kRenderer.UnBind(static_cast<Sound::Source*>(m_kSamples[0]));
    EXPECT_EQ(m_kRenderer.GetChannelRecordQuantity(), 0);
    EXPECT_EQ(m_kRenderer.GetSourceRecordQuantity(), 0);
    // One more tick after the removal shows that the core does not stumble over the channel it has
    // just let go.
    m_kRenderer.Update(1.5);
    // A channel without a source is not bound at all.
    Pointer<Sound::Channel2d> spkSilent = new Sound::Channel2d;
    m_kRenderer.Bind(static_cast<Sound::Channel*>(spkSilent));
    EXPECT_EQ(m_kRenderer.GetChannelRecordQuantity(), 0);
}

}  // namespace
