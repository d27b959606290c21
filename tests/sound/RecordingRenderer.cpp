/*
 * Gives the renderer core a backend without sound: operations of interest are noted as text and
 * the answers come from the public switches. Bind creates the records that the core's tables hold,
 * and the backend overrides later receive those records and read the channel's or source's name
 * from them. A source counts as loaded once LoadSampleFromMemory has put its record in m_kLoaded.
 * The factory supplies loaders whose outcome is settled in their constructor, so no thread or file
 * is involved here.
 */
#include "RecordingRenderer.h"

#include "sound/AudioHub/Channel.h"
#include "sound/AudioHub/Sample.h"

#include <algorithm>

namespace {

class ScriptedLoader : public Sound::SampleLoader
{
public:
    // Sets the base class's result flags at once. FINISH and FAIL each raise one flag, while NEVER
    // raises neither and so looks like a load still under way.
    ScriptedLoader(Sound::SourceInfo* pkInfo, Sound::SoundRenderer* pkRenderer, ScriptedLoaderFactory::Outcome eOutcome)
        : Sound::SampleLoader(pkInfo, pkRenderer)
    {
        m_bFinished = eOutcome == ScriptedLoaderFactory::Outcome::FINISH;
        m_bFailed = eOutcome == ScriptedLoaderFactory::Outcome::FAIL;
        // Only a finishing loader hands over data, and the block is empty because the tests depend
        // on the outcome and not on the contents.
        if (m_bFinished)
            CopyData(nullptr, 0);
    }
};

}  // namespace

// Bind makes the records with new and the tables hold plain pointers, so they are freed here.
// Channel records go first because each one points to a source record.
RecordingRenderer::~RecordingRenderer()
{
    Wm3::TArray<Sound::Channel*> kChannels;
    m_kChannels.GetKeys(kChannels);
    for (int i = 0; i < kChannels.GetQuantity(); ++i)
        delete *m_kChannels.Find(kChannels[i]);
    Wm3::TArray<Sound::Source*> kSources;
    m_kSources.GetKeys(kSources);
    for (int i = 0; i < kSources.GetQuantity(); ++i)
        delete *m_kSources.Find(kSources[i]);
}

bool RecordingRenderer::Init(int iDevice)
{
    m_bInitialised = true;
    // Device 0 stands for no real device: initialisation succeeds, but the core then leaves the
    // backend alone.
    m_bRealDevice = iDevice != 0;
    return true;
}

void RecordingRenderer::Bind(Sound::Source* pkSource)
{
    Sound::SoundRenderer::Bind(pkSource);
    // Binding a source again keeps its existing record, so pointers to it held by channel records
    // stay good.
    if (pkSource && !FindSourceInfo(pkSource))
    {
        auto* pkInfo = new Sound::SourceInfo;
        pkInfo->spkSource = pkSource;
        m_kSources.Insert(pkSource, pkInfo);
    }
}

void RecordingRenderer::Bind(Sound::Channel* pkChannel)
{
    // A channel without a source is ignored altogether and does not even reach the base class.
    if (!pkChannel || !pkChannel->GetSource())
        return;
    Sound::SoundRenderer::Bind(pkChannel);
    // The source must be bound before the channel's record is made, or FindSourceInfo below would
    // have nothing to return.
    Bind(pkChannel->GetSource());
    if (!FindChannelInfo(pkChannel))
    {
        auto* pkInfo = new Sound::ChannelInfo;
        pkInfo->spkChannel = pkChannel;
        pkInfo->pkSourceInfo = FindSourceInfo(pkChannel->GetSource());
        m_kChannels.Insert(pkChannel, pkInfo);
    }
}

std::vector<std::string> RecordingRenderer::Take()
{
    std::vector<std::string> kCalls;
    kCalls.swap(m_kCalls);
    return kCalls;
}

void RecordingRenderer::Record(const std::string& rkCall, const Sound::ChannelInfo* pkInfo)
{
    // A call with a channel becomes "ChannelPlay a" for a channel named a; one without is the bare
    // operation, such as "Finish".
    m_kCalls.push_back(pkInfo ? rkCall + " " + static_cast<const char*>(pkInfo->spkChannel->GetName()) : rkCall);
}

bool RecordingRenderer::IsAllocated(Sound::SourceInfo* pkInfo)
{
    // The base class's answer alone is not enough; the data must also have been taken by
    // LoadSampleFromMemory.
    return Sound::SoundRenderer::IsAllocated(pkInfo) &&
           std::find(m_kLoaded.begin(), m_kLoaded.end(), pkInfo) != m_kLoaded.end();
}

void RecordingRenderer::SourceSetParams(Sound::SourceInfo* pkInfo, const float&, const float&, const float&)
{
    Record(std::string("SourceSetParams ") + static_cast<const char*>(pkInfo->spkSource->GetName()));
}

void RecordingRenderer::LoadSampleFromMemory(Sound::SourceInfo* pkInfo, const unsigned char*, unsigned int)
{
    if (AcceptData)
        m_kLoaded.push_back(pkInfo);
}

bool RecordingRenderer::SourceIsLoaded(Sound::SourceInfo* pkInfo)
{
    // Clearing SourcesLoad hides a loaded source without forgetting it, so setting it again needs
    // no new load.
    return SourcesLoad && std::find(m_kLoaded.begin(), m_kLoaded.end(), pkInfo) != m_kLoaded.end();
}

void RecordingRenderer::ChannelSetParams(Sound::ChannelInfo* pkInfo, const float&, const float&, const float&)
{
    Record("ChannelSetParams", pkInfo);
}

void RecordingRenderer::ChannelSet3dParams(Sound::ChannelInfo* pkInfo, const float&, const float&, const float&,
                                           const float&, const float&, const bool&)
{
    Record("ChannelSet3dParams", pkInfo);
}

void RecordingRenderer::ChannelSet3dPosition(Sound::ChannelInfo* pkInfo, const Wm3::Vector3<float>&,
                                             const Wm3::Matrix3<float>&, const Wm3::Vector3<float>&)
{
    Record("ChannelSet3dPosition", pkInfo);
}

void RecordingRenderer::ChannelFrequencySlide(Sound::ChannelInfo* pkInfo, const int&, const int&, const float&)
{
    Record("ChannelFrequencySlide", pkInfo);
}

void RecordingRenderer::ChannelVolumeSlide(Sound::ChannelInfo* pkInfo, const float&, const float&, const float&)
{
    Record("ChannelVolumeSlide", pkInfo);
}

void RecordingRenderer::ChannelPanSlide(Sound::ChannelInfo* pkInfo, const float&, const float&, const float&)
{
    Record("ChannelPanSlide", pkInfo);
}

bool RecordingRenderer::ChannelPlay(Sound::ChannelInfo* pkInfo, bool)
{
    Record("ChannelPlay", pkInfo);
    // The attempt is recorded before its result is known, so refused plays show up in the list
    // too. Allocate runs only when plays are scripted to succeed.
    return PlaysSucceed && Allocate(pkInfo);
}

void RecordingRenderer::ChannelStop(Sound::ChannelInfo* pkInfo)
{
    Record("ChannelStop", pkInfo);
}

void RecordingRenderer::ChannelPause(Sound::ChannelInfo* pkInfo)
{
    Record("ChannelPause", pkInfo);
}

void RecordingRenderer::ChannelSetPosition(Sound::ChannelInfo* pkInfo, unsigned int)
{
    Record("ChannelSetPosition", pkInfo);
}

void RecordingRenderer::SetListener3dPosition(Sound::Listener*, const Wm3::Vector3<float>&, const Wm3::Matrix3<float>&,
                                              const Wm3::Vector3<float>&)
{
    Record("SetListener3dPosition");
}

void RecordingRenderer::SetListener3dFactors(Sound::Listener*, const float&, const float&, const float&)
{
    Record("SetListener3dFactors");
}

void RecordingRenderer::Finish()
{
    Record("Finish");
}

Wm3::Pointer<Sound::Loader> ScriptedLoaderFactory::CreateSampleLoader(Sound::SourceInfo* pkInfo,
                                                                      Sound::SoundRenderer* pkRenderer)
{
    ++Made;
    return new ScriptedLoader(pkInfo, pkRenderer, Next);
}

Wm3::Pointer<Sound::Loader> ScriptedLoaderFactory::CreateStreamLoader(Sound::SourceInfo* pkInfo,
                                                                      Sound::SoundRenderer* pkRenderer)
{
    // Streams ignore Next and stay unfinished whatever the test has chosen, but they still count
    // in Made.
    ++Made;
    return new ScriptedLoader(pkInfo, pkRenderer, Outcome::NEVER);
}
