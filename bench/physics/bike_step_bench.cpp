// Physics steps per second of one bike riding the generated course, as a
// real-time factor (one step is 0.015 s of ride time), and the centre-line
// length query the race makes twice per step.
#include <benchmark/benchmark.h>

#include <memory>

#include "bx/physics/rig/CourseRide.h"

namespace {

void BM_BikeStepOnCourse(benchmark::State& rkState)
{
    RigTrack kTrack(RigTrack::Course());
    std::unique_ptr<RigBike> pkBike;
    unsigned int uiRideStep = CourseRide::STEPS;
    int64_t iSteps = 0;
    for (auto _ : rkState)
    {
        // The scripted ride again from its start once it is over, so the
        // bike always rides on the course.
        if (uiRideStep == CourseRide::STEPS)
        {
            rkState.PauseTiming();
            pkBike.reset();
            pkBike = std::make_unique<RigBike>(kTrack, CourseRide::START, CourseRide::DROP, CourseRide::SEED,
                                               CourseRide::GetControls());
            uiRideStep = 0;
            rkState.ResumeTiming();
        }
        pkBike->Step();
        ++uiRideStep;
        ++iSteps;
    }
    rkState.SetItemsProcessed(iSteps);
    rkState.counters["steps_per_s"] = benchmark::Counter(static_cast<double>(iSteps), benchmark::Counter::kIsRate);
    rkState.counters["real_time_factor"] =
        benchmark::Counter(static_cast<double>(iSteps) * RigBike::STEP_LENGTH, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BikeStepOnCourse)->Unit(benchmark::kMicrosecond);

void BM_TrackCurveGetLength(benchmark::State& rkState)
{
    RigTrack kTrack(RigTrack::Course());
    const TrackCurve& rkCurve = kTrack.GetCurve();
    float fS = 0.0f;
    for (auto _ : rkState)
    {
        const Wm3::Vector3f kPoint = rkCurve.GetPosition(fS) + Wm3::Vector3f(1.5f, 0.8f, 0.0f);
        benchmark::DoNotOptimize(rkCurve.GetLength(kPoint, false));
        fS = fS < 790.0f ? fS + 0.13f : 0.0f;
    }
    rkState.SetItemsProcessed(rkState.iterations());
}
BENCHMARK(BM_TrackCurveGetLength);

}  // namespace

BENCHMARK_MAIN();
