/*
 * Declares the scripted backend and loader factory used to test the renderer core without a sound
 * device. A test passes the factory to the renderer, calls Init with a device other than 0, sets
 * the public switches, runs Update and then compares Take with the expected calls. The switches
 * are read at the moment the core asks, so they can be changed between two updates. Overrides with
 * empty bodies leave no trace, so their absence from the list proves nothing.
 */
#pragma once

#include "sound/AudioHub/Loader.h"
#include "sound/AudioHub/SampleLoader.h"
#include "sound/AudioHub/LoaderFactory.h"
#include "sound/AudioHub/SoundRenderer.h"

#include <string>
#include <vector>

// A renderer whose backend operations are recorded ("ChannelPlay ch",
// "Finish", ...) and scripted: whether sources load, plays succeed and
// channels still play.
class RecordingRenderer : public Sound::SoundRenderer
{
public:
    // The factory is passed as a plain pointer and has to outlive the renderer; the test fixture
    // declares it first for that reason.
    explicit RecordingRenderer(Sound::LoaderFactory* pkFactory) : Sound::SoundRenderer(pkFactory) {}
    ~RecordingRenderer() override;

    bool Init(int iDevice) override;
    int GetDeviceCount() override { return 1; }
    Wm3::String GetDeviceName(int) override { return "recording"; }
    float GetCPUUtilisation() override { return 0.0f; }
    void SetGlobalVolume(float) override {}
    void SetDeviceVolume(float) override {}
    using Sound::SoundRenderer::Bind;
    // Overriding two overloads of Bind would hide any others of the base class, which is what the
    // using line above prevents.
    void Bind(Sound::Channel* pkChannel) override;
    void Bind(Sound::Source* pkSource) override;
    void Free() override {}
    void Start() override {}
    void Stop() override {}
    void Pause() override {}

    // The calls since the last Take, emptied.
    std::vector<std::string> Take();
    double GetLastTick() const { return m_dLastTick; }
    // Puts the tick at a known time, so a test can work out exactly when the next one is due.
    void SetLastTick(double dTick) { m_dLastTick = dTick; }

    // SourceIsLoaded answers whether the data was taken and this is set.
    bool SourcesLoad = true;
    // LoadSampleFromMemory takes the data.
    bool AcceptData = true;
    // When false, ChannelPlay is still recorded but reports failure, and the core keeps the
    // request.
    bool PlaysSucceed = true;
    // One answer for all channels: when false, every playing channel looks as if it had reached
    // its end.
    bool ChannelsPlay = true;

protected:
    // Without a channel record only the operation's name is stored.
    void Record(const std::string& rkCall, const Sound::ChannelInfo* pkInfo = nullptr);

    bool IsAllocated(Sound::SourceInfo* pkInfo) override;
    void SourceSetParams(Sound::SourceInfo*, const float&, const float&, const float&) override;
    void SourceSet3dParams(Sound::SourceInfo*, const float&, const float&, const float&, const float&, const float&,
                           const bool&) override {}
    void SourceSetMaxPlaybacks(Sound::SourceInfo*, const int&) override {}
    void SourceInitLoading(Sound::SourceInfo*) override {}
    bool SourceIsLoaded(Sound::SourceInfo* pkInfo) override;
    int SourceGetLengthBytes(Sound::SourceInfo*) override { return 1000; }
    void SourceApplyChanges(Sound::SourceInfo*) override {}
    void LoadSampleFromMemory(Sound::SourceInfo*, const unsigned char*, unsigned int) override;
    void LoadStreamFromMemory(Sound::SourceInfo*, const unsigned char*, unsigned int) override {}
    void ChannelSetParams(Sound::ChannelInfo* pkInfo, const float&, const float&, const float&) override;
    void ChannelSet3dParams(Sound::ChannelInfo* pkInfo, const float&, const float&, const float&, const float&,
                            const float&, const bool&) override;
    void ChannelSet3dPosition(Sound::ChannelInfo* pkInfo, const Wm3::Vector3<float>&, const Wm3::Matrix3<float>&,
                              const Wm3::Vector3<float>&) override;
    void ChannelFrequencySlide(Sound::ChannelInfo* pkInfo, const int&, const int&, const float&) override;
    void ChannelVolumeSlide(Sound::ChannelInfo* pkInfo, const float&, const float&, const float&) override;
    void ChannelPanSlide(Sound::ChannelInfo* pkInfo, const float&, const float&, const float&) override;
    bool ChannelPlay(Sound::ChannelInfo* pkInfo, bool) override;
    void ChannelStop(Sound::ChannelInfo* pkInfo) override;
    void ChannelPause(Sound::ChannelInfo* pkInfo) override;
    // Questions such as this one are not recorded, so the list shows what the core did and not how
    // often it asked.
    bool ChannelIsPlaying(Sound::ChannelInfo*) override { return ChannelsPlay; }
    bool ChannelIsValid(Sound::ChannelInfo*) override { return true; }
    void ChannelSetPosition(Sound::ChannelInfo* pkInfo, unsigned int) override;
    // The same length as SourceGetLengthBytes reports, so channel and source agree.
    int ChannelGetLengthBytes(Sound::ChannelInfo*) override { return 1000; }
    float ChannelGetLengthTime(Sound::ChannelInfo*) override { return 1.0f; }
    void ChannelApplyChanges(Sound::ChannelInfo*) override {}
    void SetListener3dPosition(Sound::Listener*, const Wm3::Vector3<float>&, const Wm3::Matrix3<float>&,
                               const Wm3::Vector3<float>&) override;
    void SetListener3dFactors(Sound::Listener*, const float&, const float&, const float&) override;
    void Finish() override;

private:
    std::vector<std::string> m_kCalls;
    // Records whose data was taken. They are only compared by address here and are not owned by
    // this list.
    std::vector<Sound::SourceInfo*> m_kLoaded;
};

// Loaders that finish at once, fail, or never finish.
class ScriptedLoaderFactory : public Sound::LoaderFactory
{
public:
    // FINISH reports success, FAIL reports an error, and NEVER reports neither, as if loading went
    // on forever.
    enum class Outcome
    {
        FINISH,
        FAIL,
        NEVER
    };

    Wm3::Pointer<Sound::Loader> CreateSampleLoader(Sound::SourceInfo* pkInfo, Sound::SoundRenderer* pkRenderer) override;
    Wm3::Pointer<Sound::Loader> CreateStreamLoader(Sound::SourceInfo* pkInfo, Sound::SoundRenderer* pkRenderer) override;

    // Read when a sample loader is created, so a change affects later loaders and leaves existing
    // ones as they are.
    Outcome Next = Outcome::FINISH;
    // Counts sample and stream loaders together, which lets a test show that a failed source was
    // not tried again.
    int Made = 0;
};
