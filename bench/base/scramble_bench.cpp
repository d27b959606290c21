// ScrambleBuffer throughput on a 256 MB buffer, beside memcpy of the same
// buffer as the memory-bound ceiling.
#include "base/random/ScrambleBuffer.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace {

// Both cases use one shared buffer, filled on first use before the timed loop, so neither
// allocation nor first page access is measured. The scrambling case passes it on again without
// refilling it, while the copying case only reads it. Both report bytes, which makes their rates
// comparable.
constexpr int bufferSize = 256 * 1024 * 1024;

std::vector<unsigned char>& Buffer()
{
    static std::vector<unsigned char> buffer(bufferSize, 0x5A);
    return buffer;
}

void ScrambleWholeBuffer(benchmark::State& state)
{
    std::vector<unsigned char>& buffer = Buffer();
    const Wm3::String key("data\\tracks\\Track01.scene");
    for (auto _ : state)
    {
        ScrambleBuffer(key, buffer.data(), bufferSize);
        benchmark::ClobberMemory();
    }
    // Widened before multiplying: eight iterations already make 2^31 bytes, one more than an int
    // holds.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * bufferSize);
}

void CopyWholeBuffer(benchmark::State& state)
{
    std::vector<unsigned char>& source = Buffer();
    std::vector<unsigned char> target(bufferSize, 0);
    for (auto _ : state)
    {
        std::memcpy(target.data(), source.data(), bufferSize);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * bufferSize);
}

}  // namespace

BENCHMARK(ScrambleWholeBuffer)->Unit(benchmark::kMillisecond);
BENCHMARK(CopyWholeBuffer)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
