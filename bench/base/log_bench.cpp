// Logging cost per line: a LogInfo call written and flushed at once to the
// process log, beside the same UTF-16LE lines written with buffered fwrite.
#include "base/log/Log.h"
#include "bench/support/BenchDirectory.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <filesystem>
#include <stdlib.h>
#include <string>
#include <unistd.h>

namespace {

// Three loops send nearly the same line to a file under a BenchDirectory and differ mainly in the
// route it takes. The first two share the process log, so each opens it before its loop and closes
// it afterwards, while the third owns its stream. An iteration counts as one item in each, so the
// results compare as lines per second.
void LogInfoFlushedPerLine(benchmark::State& state)
{
    BenchDirectory directory("bx-log-bench");
    if (!OpenLogFile(directory.File("game.log").c_str()))
    {
        state.SkipWithError("cannot open the log");
        return;
    }
    int frame = 0;
    for (auto _ : state)
        Wm3::LogInfo("frame %d: bike at %.3f %.3f %.3f", ++frame, 1.5, 2.25, -3.125);
    CloseLogFile();
    state.SetItemsProcessed(state.iterations());
}

// Takes the same arguments as the LogInfo loop, so a difference in rate comes from the call
// itself.
void LogDebugFiltered(benchmark::State& state)
{
    BenchDirectory directory("bx-log-bench");
    if (!OpenLogFile(directory.File("game.log").c_str()))
    {
        state.SkipWithError("cannot open the log");
        return;
    }
    int frame = 0;
    for (auto _ : state)
        Wm3::LogDebug("frame %d: bike at %.3f %.3f %.3f", ++frame, 1.5, 2.25, -3.125);
    CloseLogFile();
    state.SetItemsProcessed(state.iterations());
}

// The same line text, formatted and encoded, through a buffered stream.
void BufferedFwrite(benchmark::State& state)
{
    BenchDirectory directory("bx-log-bench");
    FILE* file = std::fopen(directory.File("plain.log").c_str(), "ab");
    if (!file)
    {
        state.SkipWithError("cannot open the file");
        return;
    }
    int frame = 0;
    // Even a ten-digit frame number gives only 62 characters. The widening loop relies on this
    // fit, because snprintf returns the full length even when it cuts the text.
    char narrow[128];
    char bytes[256];
    for (auto _ : state)
    {
        const int length = std::snprintf(narrow, sizeof(narrow), "20070315090507||frame %d: bike at %.3f %.3f %.3f\r\n",
                                         ++frame, 1.5, 2.25, -3.125);
        for (int i = 0; i < length; ++i)
        {
            bytes[2 * i] = narrow[i];
            bytes[2 * i + 1] = 0;
        }
        std::fwrite(bytes, 2, static_cast<size_t>(length), file);
    }
    // Writes out what is still buffered, after the timing has ended.
    std::fclose(file);
    state.SetItemsProcessed(state.iterations());
}

}  // namespace

BENCHMARK(LogInfoFlushedPerLine);
BENCHMARK(LogDebugFiltered);
BENCHMARK(BufferedFwrite);
BENCHMARK_MAIN();
