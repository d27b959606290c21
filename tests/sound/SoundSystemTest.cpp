/*
 * Runs Wm3::SoundSystem from configuration to audible output: the options choose a renderer and a
 * device, and RunFrame carries out what the channels were asked to do. The first test checks
 * names, log lines and playing state for good and bad settings. The other two also fetch the mixed
 * output through the BASS loopback and measure its level, after the channels were played and
 * frames were run.
 */
#include "platform/arbor/sound/SoundSystem.h"
#include "platform/bass/BassLoopback.h"
#include "platform/wm3/scene/Node.h"
#include "sound/AudioHub/SoundNode.h"
#include "sound/AudioHub/SoundRenderer.h"
#include "sound/AudioHub/Tools.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SoundSignals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using Wm3::Pointer;

// One row of the table below: the two options to set, the renderer name expected from them and a
// text the log must contain.
struct Choice
{
    const char* Sound;
    const char* Device;
    const char* Renderer;
    const char* Logged;
};

TEST(SoundSystemTest, TheConfigurationChoosesTheRenderer)
{
    const Wm3::FileIO kFiles(DEMO_INSTALLED);
    // An unknown renderer name, a device number out of range and one that is not a number each end
    // with renderer "none" and a logged reason.
    const Choice akChoices[] = {
        {"none", "2", "none", "sound: renderer none"},
        {"SpatialMixer", "2", "SpatialMixer", "sound: renderer SpatialMixer"},
        // Device 0 starts, but nothing is ever played on it.
        {"SpatialMixer", "0", "SpatialMixer", "SpatialMixer::Init: Sound System successfully initialized"},
        {"PanningMixer", "2", "PanningMixer", "PanningMixer::Init: Sound System successfully initialized"},
        {"../../bin/evil", "2", "none", "sound: unknown renderer \"../../bin/evil\""},
        {"SpatialMixer", "7", "none", "SpatialMixer::Init: Device number invalid"},
        {"PanningMixer", "x", "none", "PanningMixer::Init: Device number invalid"},
    };
    for (const Choice& rkChoice : akChoices)
    {
        // Must exist before the SoundSystem, whose start writes the lines searched for. A new
        // capture per row keeps an earlier row's lines from satisfying a later one.
        LogCapture kLog;
        Wm3::SystemConfigBase kConfig;
        kConfig.SetSelectedOptionString("sound", rkChoice.Sound);
        kConfig.SetSelectedOptionString("sounddevice", rkChoice.Device);
        Wm3::SoundSystem kSound(kFiles, kConfig);
        EXPECT_STREQ(kSound.GetRendererName(), rkChoice.Renderer) << rkChoice.Sound << " " << rkChoice.Device;
        EXPECT_TRUE(kLog.Contains(rkChoice.Logged)) << rkChoice.Logged;
        // mpSound names the live system. kSound ends with each round, which is why the pointer
        // must be null after the loop.
        EXPECT_EQ(Wm3::SoundSystem::mpSound, &kSound);
        // Sounds can be made and played whatever renders them.
        Pointer<Sound::Sample> spkClick = Sound::Tools::CreateSample(kSound.GetRenderer(), "sounds/schaltclick.wav");
        Pointer<Sound::Channel2d> spkChannel = Sound::Tools::OneShot2dFromSource(kSound.GetRenderer(), spkClick, false);
        spkChannel->Play();
        kSound.RunFrame(1.0);
        kSound.RunFrame(1.1);
        // Device "0" keeps its renderer but plays nothing, so playing is expected only for device
        // "2" with a renderer other than "none".
        EXPECT_EQ(spkChannel->IsPlaying(), std::string(rkChoice.Device) == "2" && std::string(rkChoice.Renderer) != "none");
    }
    EXPECT_EQ(Wm3::SoundSystem::mpSound, nullptr);
}

TEST(SoundSystemTest, TheInstalledClickAndMusicAreHeard)
{
    // The demo installation's scrambled files, read as the game reads them.
    const Wm3::FileIO kFiles(DEMO_INSTALLED);
    Wm3::SystemConfigBase kConfig;
    kConfig.SetSelectedOptionString("sound", "SpatialMixer");
    kConfig.SetSelectedOptionString("sounddevice", "2");
    Wm3::SoundSystem kSound(kFiles, kConfig);
    Sound::SoundRenderer* pkRenderer = kSound.GetRenderer();
    for (const char* acPath : {"sounds/schaltclick.wav", "sounds/low_down_60_loop.ogg"})
    {
        Pointer<Sound::Sample> spkSample = Sound::Tools::CreateSample(pkRenderer, acPath);
        Pointer<Sound::Channel2d> spkChannel = Sound::Tools::Channel2dFromSource(pkRenderer, spkSample, false);
        spkChannel->Play();
        kSound.RunFrame(1.0);
        EXPECT_TRUE(spkChannel->IsPlaying()) << acPath;
        SoundSignals::Render kRender;
        kRender.Rate = BassLoopbackGetRate();
        // Room for 441 * 2 = 882 frames of two samples each, 1764 values; the render call below
        // counts frames, not values.
        kRender.Frames.resize(2 * 441 * 2);
        ASSERT_TRUE(BassLoopbackRender(kRender.Frames.data(), 441 * 2));
        // A level check catches silence even when IsPlaying answers true.
        EXPECT_GT(kRender.Rms(0), 0.01) << acPath;
        // Stops this sound and runs a frame to carry that out; otherwise the next file's level
        // could come from this one.
        spkChannel->Stop();
        kSound.RunFrame(1.1);
    }
}

TEST(SoundSystemTest, ScenesSoundFromWhereTheyAreEachFrame)
{
    const Wm3::FileIO kFiles(DEMO_INSTALLED);
    Wm3::SystemConfigBase kConfig;
    kConfig.SetSelectedOptionString("sound", "SpatialMixer");
    kConfig.SetSelectedOptionString("sounddevice", "2");
    Wm3::SoundSystem kSound(kFiles, kConfig);
    Pointer<Sound::Listener> spkListener = new Sound::Listener;
    kSound.GetRenderer()->SetListener(spkListener);

    Pointer<Wm3::Node> spkScene = new Wm3::Node;
    Pointer<Sound::Channel3d> spkChannel = new Sound::Channel3d;
    spkChannel->SetSource(Sound::Tools::CreateSample(kSound.GetRenderer(), "sounds/low_down_60_loop.ogg"));
    Pointer<Sound::SoundNode> spkNode = new Sound::SoundNode(spkChannel);
    spkScene->AttachChild(spkNode);
    // The offset is on the scene root and the sound node has none, so the channel can reach x = 3
    // only through the node's world transform.
    spkScene->Local.SetTranslate(Wm3::Vector3<float>(3.0f, 0.0f, 0.0f));
    spkScene->UpdateGS();
    spkScene->Bind(nullptr, kSound.GetRenderer());
    kSound.AddScene(spkScene, nullptr);
    spkChannel->Play();
    // Thirty frames at 60 per second, from 1.0 to about 1.48.
    for (int i = 0; i < 30; ++i)
        kSound.RunFrame(1.0 + i / 60.0);
    EXPECT_EQ(spkChannel->GetPosition(), Wm3::Vector3<float>(3.0f, 0.0f, 0.0f));
    SoundSignals::Render kRender;
    kRender.Rate = BassLoopbackGetRate();
    kRender.Frames.resize(2 * 4410);
    ASSERT_TRUE(BassLoopbackRender(kRender.Frames.data(), 4410));
    // The source lies to one side of the listener, so output channel 1 must be more than twice as
    // loud as channel 0: 0.05 against 0.02 passes, 0.03 against 0.02 does not.
    EXPECT_GT(kRender.Rms(1), 2.0 * kRender.Rms(0));
    kSound.RemoveScene(spkScene);
}

}  // namespace
