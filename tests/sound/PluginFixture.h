#pragma once

#include "platform/arbor/config/SystemConfigBase.h"
#include "platform/arbor/file/FileIO.h"
#include "platform/arbor/sound/SoundSystem.h"
#include "sound/AudioHub/Channel2d.h"
#include "sound/AudioHub/Channel3d.h"
#include "sound/AudioHub/Sample.h"
#include "sound/AudioHub/SoundRenderer.h"
#include "sound/AudioHub/Tools.h"
#include "tests/support/ScratchDirectory.h"
#include "tests/support/SoundSignals.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// The engine's sound system with a renderer plug-in on the loopback device,
// reading sound files from a scratch installation (plain storage), driven
// frame by frame at 60 frames a second while the output is rendered.
class PluginFixture : public ::testing::TestWithParam<std::string>
{
protected:
    static constexpr double kFrameTime = 1.0 / 60.0;

    void SetUp() override;
    void TearDown() override;

    bool IsSpatial() const { return GetParam() == "SpatialMixer"; }
    Sound::SoundRenderer* Renderer() const { return m_pkSound->GetRenderer(); }

    // Writes a sound file into the installation.
    void AddFile(const std::string& rkPath, const std::vector<unsigned char>& rkBytes);
    void AddTone(const std::string& rkPath, float fFrequency, float fSeconds);

    Wm3::Pointer<Sound::Sample> MakeSample(const std::string& rkPath);
    Wm3::Pointer<Sound::Channel2d> Make2d(Sound::Sample* pkSample);
    // A 3D channel at a place (bound), with min and max distance.
    Wm3::Pointer<Sound::Channel3d> Make3d(Sound::Sample* pkSample, const Wm3::Vector3<float>& rkPosition,
                                          float fMin = 1.0f, float fMax = 100.0f);

    // Runs the engine's frames for dSeconds and renders the output meanwhile.
    SoundSignals::Render Advance(double dSeconds);
    int Frames(double dSeconds) const { return static_cast<int>(dSeconds * m_iRate); }

    ScratchDirectory m_kScratch;
    std::unique_ptr<Wm3::FileIO> m_pkFiles;
    Wm3::SystemConfigBase m_kConfig;
    std::unique_ptr<Wm3::SoundSystem> m_pkSound;
    Wm3::Pointer<Sound::Listener> m_spkListener;
    int m_iRate = 0;
    double m_dNow = 1.0;
    double m_dFrameDebt = 0.0;
};
