// The sound figures, on the loopback device:
// - Mix64Channels3d: one iteration mixes one second of 64 looped mono 3D
//   channels (a 2 s tone each, spread around the listener and moving) into
//   44.1 kHz stereo, in steps of one 60 Hz frame, the positions applied every
//   0.2 s as SpatialMixer does. "realtime" is seconds of sound mixed per
//   second: the multiple of real time (target: at least 200).
// - RendererUpdate200Sources: one iteration is one SoundRenderer::Update of
//   SpatialMixer with 200 bound samples, each played by one 3D channel that a
//   scene moves, at a 60 Hz frame (a tick every 12th frame). The time per
//   iteration is the figure (target: under 0.2 ms).
#include "platform/arbor/config/SystemConfigBase.h"
#include "platform/arbor/file/FileIO.h"
#include "platform/arbor/sound/SoundSystem.h"
#include "platform/bass/Bass.h"
#include "platform/bass/BassLoopback.h"
#include "sound/AudioHub/Channel3d.h"
#include "sound/AudioHub/SoundRenderer.h"
#include "sound/AudioHub/Tools.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Divides evenly by 60: one 60 Hz frame is 735 sample frames, so 60 of them make exactly one
// second. A rate that left a remainder would make each mixed second slightly short.
constexpr int kRate = 44100;

// Appends the low iBytes bytes of the value, lowest first, as WAV fields are stored: 44100
// (0xAC44) in 4 bytes becomes 44 AC 00 00. iBytes must not exceed 4, since a shift by 32 or more
// is undefined for a 32-bit value.
void PutLittle(std::vector<unsigned char>& rkBytes, std::uint32_t uiValue, int iBytes)
{
    for (int i = 0; i < iBytes; ++i)
        rkBytes.push_back(static_cast<unsigned char>(uiValue >> (8 * i)));
}

// A mono 16-bit WAV file of a tone.
std::vector<unsigned char> ToneWav(double dFrequency, double dSeconds)
{
    const std::uint32_t uiFrames = static_cast<std::uint32_t>(dSeconds * kRate);
    std::vector<unsigned char> kBytes{'R', 'I', 'F', 'F'};
    // The RIFF size counts everything after this field: 4 bytes of "WAVE", 24 of the fmt chunk, 8
    // of the data chunk's head and 2 per sample. Two seconds are 88200 samples, giving 176436.
    PutLittle(kBytes, 36 + 2 * uiFrames, 4);
    for (char c : std::string("WAVEfmt "))
        kBytes.push_back(static_cast<unsigned char>(c));
    PutLittle(kBytes, 16, 4);
    // PCM format, one channel, then the rate, bytes per second, bytes per sample frame and bits
    // per sample. These must agree with the 16-bit mono samples written below.
    PutLittle(kBytes, 1, 2);
    PutLittle(kBytes, 1, 2);
    PutLittle(kBytes, kRate, 4);
    PutLittle(kBytes, 2 * kRate, 4);
    PutLittle(kBytes, 2, 2);
    PutLittle(kBytes, 16, 2);
    for (char c : std::string("data"))
        kBytes.push_back(static_cast<unsigned char>(c));
    PutLittle(kBytes, 2 * uiFrames, 4);
    for (std::uint32_t i = 0; i < uiFrames; ++i)
    {
        const double dValue = 8000.0 * std::sin(2.0 * M_PI * dFrequency * i / kRate);
        // The cast to 16 bits comes first so that a negative sample keeps its two's complement
        // pattern: -1 ends up as FF FF.
        PutLittle(kBytes, static_cast<std::uint32_t>(static_cast<std::int16_t>(dValue)) & 0xffffu, 2);
    }
    return kBytes;
}

void Mix64Channels3d(benchmark::State& rkState)
{
    if (!BASS_Init(BASS_DEVICE_LOOPBACK, kRate, BASS_FLAG_INIT_3D, nullptr, nullptr))
    {
        rkState.SkipWithError("no loopback device");
        return;
    }
    const std::vector<unsigned char> kTone = ToneWav(440.0, 2.0);
    // The 64 is the sample's limit of simultaneous playbacks, so it must be no less than the
    // number of channels taken from it in the loop below.
    const HSAMPLE hSample = BASS_SampleLoad(true, kTone.data(), 0, static_cast<DWORD>(kTone.size()), 64,
                                            BASS_FLAG_SOFTWARE | BASS_FLAG_3D | BASS_FLAG_MONO);
    std::vector<HCHANNEL> kChannels;
    for (int i = 0; i < 64; ++i)
    {
        const HCHANNEL hChannel = BASS_SampleGetChannel(hSample, true);
        BASS_ChannelSetFlags(hChannel, BASS_FLAG_LOOP);
        BASS_ChannelSet3DAttributes(hChannel, 0, 1.0f, 100.0f, 360, 360, 100);
        // The position is in bytes, so the starts lie 500 samples apart. The last one, 63000, is
        // still inside the tone's 176400 bytes.
        BASS_ChannelSetPosition(hChannel, static_cast<QWORD>(i) * 1000);
        BASS_ChannelPlay(hChannel, false);
        kChannels.push_back(hChannel);
    }
    const BASS_3DVECTOR kZero{0.0f, 0.0f, 0.0f};
    const BASS_3DVECTOR kFront{0.0f, 0.0f, -1.0f};
    const BASS_3DVECTOR kTop{0.0f, 1.0f, 0.0f};
    BASS_Set3DPosition(&kZero, &kZero, &kFront, &kTop);
    // Room for one frame in stereo: 735 pairs, 1470 floats.
    std::vector<float> kOut(2 * kRate / 60);
    double dTime = 0.0;
    for (auto _ : rkState)
    {
        for (int iFrame = 0; iFrame < 60; ++iFrame)
        {
            if (iFrame % 12 == 0)
            {
                for (size_t i = 0; i < kChannels.size(); ++i)
                {
                    // Channels stand 0.1 rad apart on a circle of radius 10, so 64 of them go just
                    // round it. dTime runs on across iterations, which turns the circle by 1 rad
                    // per second without jumps.
                    const double dAngle = 0.1 * static_cast<double>(i) + dTime;
                    const BASS_3DVECTOR kAt{static_cast<float>(10.0 * std::cos(dAngle)), 0.0f,
                                            static_cast<float>(10.0 * std::sin(dAngle))};
                    const BASS_3DVECTOR kVelocity{static_cast<float>(-std::sin(dAngle)), 0.0f,
                                                  static_cast<float>(std::cos(dAngle))};
                    BASS_ChannelSet3DPosition(kChannels[i], &kAt, nullptr, &kVelocity);
                }
                // BASS holds back 3D changes until this call, so one call covers all 64 moves.
                BASS_Apply3D();
            }
            BassLoopbackRender(kOut.data(), kRate / 60);
            dTime += 1.0 / 60.0;
        }
        benchmark::DoNotOptimize(kOut.data());
    }
    // Each iteration mixes one second of sound, so iterations per second is the multiple of real
    // time. The rate is taken over wall time because of UseRealTime below.
    rkState.counters["realtime"] = benchmark::Counter(static_cast<double>(rkState.iterations()), benchmark::Counter::kIsRate);
    // The library may call this function several times while it looks for an iteration count, and
    // BASS_Init fails on a device that is still initialised.
    BASS_Free();
}
BENCHMARK(Mix64Channels3d)->Unit(benchmark::kMillisecond)->UseRealTime();

void RendererUpdate200Sources(benchmark::State& rkState)
{
    const std::filesystem::path kDirectory = std::filesystem::temp_directory_path() / "sound_bench_sounds";
    std::filesystem::create_directories(kDirectory / "sounds");
    const std::vector<unsigned char> kTone = ToneWav(440.0, 0.5);
    for (int i = 0; i < 200; ++i)
    {
        std::ofstream kFile(kDirectory / "sounds" / ("tone" + std::to_string(i) + ".wav"), std::ios::binary);
        kFile.write(reinterpret_cast<const char*>(kTone.data()), static_cast<std::streamsize>(kTone.size()));
    }
    {
        const Wm3::FileIO kFiles(kDirectory.c_str(), Wm3::FileIO::Storage::PLAIN);
        Wm3::SystemConfigBase kConfig;
        // The options are set before the sound system is built from this configuration. Files and
        // configuration are declared ahead of it, so they also outlive it.
        kConfig.SetSelectedOptionString("sound", "SpatialMixer");
        kConfig.SetSelectedOptionString("sounddevice", "2");
        Wm3::SoundSystem kSound(kFiles, kConfig);
        Sound::SoundRenderer* pkRenderer = kSound.GetRenderer();
        Wm3::Pointer<Sound::Listener> spkListener = new Sound::Listener;
        pkRenderer->SetListener(spkListener);
        std::vector<Wm3::Pointer<Sound::Channel3d>> kChannels;
        for (int i = 0; i < 200; ++i)
        {
            Wm3::Pointer<Sound::Sample> spkSample =
                Sound::Tools::CreateSample(pkRenderer, ("sounds/tone" + std::to_string(i) + ".wav").c_str());
            Wm3::Pointer<Sound::Channel3d> spkChannel = new Sound::Channel3d;
            spkChannel->SetSource(spkSample);
            spkChannel->SetLooped(true);
            pkRenderer->Bind(static_cast<Sound::Channel*>(spkChannel));
            spkChannel->Play();
            kChannels.push_back(spkChannel);
        }
        double dNow = 1.0;
        // A first update outside the loop keeps the initial pass over the newly bound sources out
        // of the figure.
        pkRenderer->Update(dNow);
        std::vector<float> kOut(2 * kRate / 60);
        for (auto _ : rkState)
        {
            // Moving the channels and mixing 735 frames of sound, as much as dNow advances, are
            // left out of the time; only the Update call after ResumeTiming counts.
            rkState.PauseTiming();
            dNow += 1.0 / 60.0;
            for (size_t i = 0; i < kChannels.size(); ++i)
            {
                const float fAngle = static_cast<float>(0.03 * static_cast<double>(i) + dNow);
                kChannels[i]->Update(Wm3::Vector3<float>(10.0f * std::cos(fAngle), 0.0f, 10.0f * std::sin(fAngle)),
                                     Wm3::Matrix3<float>::IDENTITY, Wm3::Vector3<float>());
            }
            BassLoopbackRender(kOut.data(), kRate / 60);
            rkState.ResumeTiming();
            pkRenderer->Update(dNow);
        }
        // Reported so that a reader can see whether the sources were still playing at the end: 200
        // means all of them were.
        int iPlaying = 0;
        for (const Wm3::Pointer<Sound::Channel3d>& rspkChannel : kChannels)
            iPlaying += rspkChannel->IsPlaying();
        rkState.counters["playing"] = iPlaying;
    }
    // The inner block has ended, so the sound system and its file access are gone before the files
    // are deleted.
    std::filesystem::remove_all(kDirectory);
}
// A fixed count means one run of the function, so the 200 files are written once. 3000 frames are
// 50 seconds of scene time.
BENCHMARK(RendererUpdate200Sources)->Unit(benchmark::kMicrosecond)->Iterations(3000);

}  // namespace

BENCHMARK_MAIN();
