/*
 * Runs the real sound system, with the renderer plug-in named by the test parameter, on the
 * loopback device and returns what it mixed. SetUp must succeed first, since the other helpers
 * need the renderer and the output rate it stores. A test then writes files into the scratch
 * directory, turns them into channels, and calls Advance to step engine and output together. The
 * clock and the fraction of an output frame still owed survive between Advance calls, so
 * successive renders join up without a gap.
 */
#include "PluginFixture.h"

#include "platform/bass/BassLoopback.h"

#include <filesystem>

void PluginFixture::SetUp()
{
    m_pkFiles = std::make_unique<Wm3::FileIO>(m_kScratch.GetPath().c_str(), Wm3::FileIO::Storage::PLAIN);
    m_kConfig.SetSelectedOptionString("sound", GetParam().c_str());
    m_kConfig.SetSelectedOptionString("sounddevice", "2");
    m_pkSound = std::make_unique<Wm3::SoundSystem>(*m_pkFiles, m_kConfig);
    ASSERT_EQ(std::string(m_pkSound->GetRendererName()), GetParam());
    m_iRate = BassLoopbackGetRate();
    ASSERT_EQ(m_iRate, IsSpatial() ? 44100 : 22050);
    m_spkListener = new Sound::Listener;
    Renderer()->SetListener(m_spkListener);
    Renderer()->Update(m_dNow);
}

void PluginFixture::TearDown()
{
    // Ends the sound system while the file access and configuration it was built on, and the
    // listener, still exist.
    m_pkSound.reset();
}

void PluginFixture::AddFile(const std::string& rkPath, const std::vector<unsigned char>& rkBytes)
{
    std::filesystem::create_directories(std::filesystem::path(m_kScratch / rkPath).parent_path());
    m_kScratch.Write(rkPath, rkBytes);
}

void PluginFixture::AddTone(const std::string& rkPath, float fFrequency, float fSeconds)
{
    AddFile(rkPath, SoundSignals::EncodeWav(SoundSignals::Sine(fFrequency, fSeconds, 44100), 44100));
}

Wm3::Pointer<Sound::Sample> PluginFixture::MakeSample(const std::string& rkPath)
{
    return Sound::Tools::CreateSample(Renderer(), rkPath.c_str());
}

Wm3::Pointer<Sound::Channel2d> PluginFixture::Make2d(Sound::Sample* pkSample)
{
    return Sound::Tools::Channel2dFromSource(Renderer(), pkSample, false);
}

Wm3::Pointer<Sound::Channel3d> PluginFixture::Make3d(Sound::Sample* pkSample, const Wm3::Vector3<float>& rkPosition,
                                                     float fMin, float fMax)
{
    Wm3::Pointer<Sound::Channel3d> spkChannel = new Sound::Channel3d;
    spkChannel->SetSource(pkSample);
    spkChannel->SetParams(fMin, fMax, 6.2831855f, 6.2831855f, 0.0f, false);
    spkChannel->Update(rkPosition, Wm3::Matrix3<float>::IDENTITY, Wm3::Vector3<float>(0.0f, 0.0f, 0.0f));
    // Bind is overloaded for sources and channels, so the cast picks the channel version.
    Renderer()->Bind(static_cast<Sound::Channel*>(spkChannel));
    return spkChannel;
}

SoundSignals::Render PluginFixture::Advance(double dSeconds)
{
    SoundSignals::Render kRender;
    kRender.Rate = m_iRate;
    // Rounds to the nearest whole frame, so a quotient just under 6 for 0.1 s still gives 6
    // frames.
    const int iFrames = static_cast<int>(dSeconds / kFrameTime + 0.5);
    for (int i = 0; i < iFrames; ++i)
    {
        m_dNow += kFrameTime;
        m_pkSound->RunFrame(m_dNow);
        // At 22050 Hz an engine frame is worth 367.5 output frames; the half is carried into the
        // next step, or the output would slowly fall behind the engine's clock.
        m_dFrameDebt += kFrameTime * m_iRate;
        const int iOut = static_cast<int>(m_dFrameDebt);
        m_dFrameDebt -= iOut;
        const size_t uiAt = kRender.Frames.size();
        kRender.Frames.resize(uiAt + 2 * static_cast<size_t>(iOut));
        EXPECT_TRUE(BassLoopbackRender(kRender.Frames.data() + uiAt, iOut));
    }
    return kRender;
}
