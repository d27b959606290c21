// The ride text's decoder on what it meets: the text of a two-minute ride
// (key events every half second, a 36-byte snapshot every 500 steps, as the
// race records them), its encoding, and short damaged texts that announce the
// longest stream (16 MiB) before their bzip2 data breaks off. One iteration
// is one text decoded or one ride encoded.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "base/codec/Base64.h"
#include "bx/race/PlayerData.h"
#include "bx/race/RaceDataText.h"
#include "bx/race/RegisterRaceFactories.h"
#include "platform/arbor/stream/KeyEventStream.h"

namespace {

constexpr int kRideSteps = 8000;  // two minutes of 15 ms steps

Wm3::Pointer<RaceData> MakeRide()
{
    RegisterRaceFactories();
    Wm3::Pointer<RaceData> spkRide = new RaceData(new PlayerData, 1, RaceData::Training, 1234, false);
    std::uint32_t uiState = 12345;
    for (int iStep = 0; iStep < kRideSteps; iStep += 33)
    {
        uiState = uiState * 1664525u + 1013904223u;
        spkRide->m_spkKeyEvents->Push(iStep, static_cast<int>(uiState >> 29) % 5, (uiState & 1u) != 0);
    }
    for (int iStep = 499; iStep < kRideSteps; iStep += 500)
    {
        Wm3::TArray<unsigned char> kSnapshot;
        for (int i = 0; i < 36; ++i)
            kSnapshot.Append(static_cast<unsigned char>(iStep * 7 + i * 13));
        spkRide->m_spkKeyEvents->PushState(iStep, kSnapshot);
    }
    spkRide->m_iState = RaceData::Finished;
    spkRide->m_iTime = kRideSteps * 15;
    return spkRide;
}

// The header announcing 16 MiB, "BZh9" and a few bytes of a block header.
Wm3::String DamagedText()
{
    std::vector<unsigned char> kBlock = {0, 0, 0, 1, 5, 0, 0, 0, 'B', 'Z', 'h', '9', 0x31, 0x41, 0x59, 0x26};
    return Wm3::BinToBase64(kBlock.data(), static_cast<int>(kBlock.size()));
}

void BM_DecodeRide(benchmark::State& rkState)
{
    const Wm3::Pointer<RaceData> spkRide = MakeRide();
    Wm3::String kText;
    EncodeRaceData(kText, spkRide);
    for (auto _ : rkState)
        benchmark::DoNotOptimize(DecodeRaceData(kText));
    rkState.counters["text_bytes"] = kText.GetLength();
}
BENCHMARK(BM_DecodeRide)->Unit(benchmark::kMillisecond);

void BM_EncodeRide(benchmark::State& rkState)
{
    const Wm3::Pointer<RaceData> spkRide = MakeRide();
    for (auto _ : rkState)
    {
        Wm3::String kText;
        benchmark::DoNotOptimize(EncodeRaceData(kText, spkRide));
    }
}
BENCHMARK(BM_EncodeRide)->Unit(benchmark::kMillisecond);

void BM_DecodeDamagedText(benchmark::State& rkState)
{
    const Wm3::String kText = DamagedText();
    for (auto _ : rkState)
        benchmark::DoNotOptimize(DecodeRaceData(kText));
}
BENCHMARK(BM_DecodeDamagedText)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
