/*
 * Covers a headless run in three parts: reading its options from the command line, computing the
 * time of a frame, and running frames on a system. The driver tests build an ArkSystem themselves
 * and give it an application before Run. That application records the time of its heart beats and
 * can ask for a shutdown from inside one, so the length of the loop, its times and its exit code
 * can be checked afterwards.
 */
#include "platform/arbor/app/ArkApplication.h"
#include "platform/arbor/app/ArkSystem.h"
#include "platform/arbor/app/FrameClock.h"
#include "platform/arbor/app/HeadlessDriver.h"

#include "tests/support/LogCapture.h"
#include "tests/support/FakeWatchdog.h"
#include "base/options/Command.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <vector>

namespace {

using Wm3::HeadlessDriver;

// Keeps the time of every heart beat; asks for a shutdown at a given beat.
class BeatingApplication : public Wm3::ArkApplication
{
public:
    void HeartBeat(double appTime) override
    {
        ArkApplication::HeartBeat(appTime);
        times.push_back(appTime);
        // The time is already stored, so shutdownAt counts beats from 1 and its default of 0 never
        // matches.
        if (static_cast<int>(times.size()) == shutdownAt)
        {
            Wm3::ArkSystem::mpSystem->Shutdown(7, "test");
            // The second request must not replace the first: the exit code expected later is 7.
            Wm3::ArkSystem::mpSystem->Shutdown(8, "too late");
        }
    }
    void NotifyShutdown(int) override {}

    std::vector<double> times;
    int shutdownAt = 0;
};

TEST(HeadlessOptions, ReadOrRefused)
{
    struct Case
    {
        const char* commandLine;
        bool read;
        bool enabled;
        int frames;
        double frameTime;
    };
    const double standard = HeadlessDriver::DEFAULT_FRAME_TIME;
    // A frame time of 0.001 and one of 60 are accepted, while 0, nan and 60.5 are refused. An
    // option without its value is an error and is not treated as if it were absent.
    const Case cases[] = {
        {"game", true, false, 0, standard},
        {"game -headless 5", true, true, 5, standard},
        {"game -edition 1 -headless 2 -frametime 0.02", true, true, 2, 0.02},
        {"game -headless 1 -frametime 1e-3", true, true, 1, 0.001},
        {"game -headless 1 -frametime 60", true, true, 1, 60.0},
        {"game -headless 0", false, false, 0, standard},
        {"game -headless -3", false, false, 0, standard},
        {"game -headless five", false, false, 0, standard},
        {"game -headless", false, false, 0, standard},
        {"game -headless 1 -frametime 0", false, false, 0, standard},
        {"game -headless 1 -frametime nan", false, false, 0, standard},
        {"game -headless 1 -frametime 60.5", false, false, 0, standard},
        {"game -headless 1 -frametime", false, false, 0, standard},
    };
    for (const Case& c : cases)
    {
        Wm3::Command command(c.commandLine);
        HeadlessDriver::Options options;
        LogCapture log;
        EXPECT_EQ(HeadlessDriver::ReadOptions(command, options), c.read) << c.commandLine;
        // Works in both directions: a refusal has to log something, and an accepted line must log
        // nothing.
        EXPECT_EQ(log.GetLineQuantity() > 0, !c.read) << c.commandLine;
        // The options are not compared after a refusal, so the last three values in those rows are
        // fillers.
        if (!c.read)
            continue;
        EXPECT_EQ(options.Enabled, c.enabled) << c.commandLine;
        EXPECT_EQ(options.Frames, c.frames) << c.commandLine;
        EXPECT_DOUBLE_EQ(options.FrameTime, c.frameTime) << c.commandLine;
    }
}

TEST(FrameClock, TimeIsTheFrameCountTimesTheFrameTimeWithoutDrift)
{
    Wm3::FrameClock clock(0.1);
    double sum = 0.0;
    for (int frame = 1; frame <= 10; ++frame)
    {
        sum += 0.1;
        // Compares bit patterns, so a difference in the last bit fails. The clock has to multiply:
        // 0.1 added ten times gives 0.9999999999999999, while 10 * 0.1 rounds to exactly 1.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(clock.Advance()), std::bit_cast<std::uint64_t>(frame * 0.1));
    }
    EXPECT_EQ(clock.GetTime(), 1.0);
    EXPECT_NE(sum, 1.0);  // what a running sum would have given
    EXPECT_EQ(clock.GetFrames(), 10);
}

TEST(HeadlessDriver, RunsTheFramesAtTheFixedTimeAndServesTheWatchdogEachFrame)
{
    FakeWatchdog watchdog;
    Wm3::ArkSystem system(nullptr, &watchdog);
    BeatingApplication application;
    system.SetApplication(&application);
    HeadlessDriver::Options options;
    options.Enabled = true;
    options.Frames = 4;
    options.FrameTime = 0.25;
    HeadlessDriver(options).Run(system);
    // Multiples of 0.25 are exact in binary, so the doubles can be compared with ==.
    EXPECT_EQ(application.times, (std::vector<double>{0.25, 0.5, 0.75, 1.0}));
    EXPECT_EQ(watchdog.updates, 4);
    // Running out of frames is a normal end and must not look like a shutdown request.
    EXPECT_FALSE(system.IsShutdownRequested());
}

TEST(HeadlessDriver, AShutdownEndsTheLoopAfterItsFrameWithTheFirstCode)
{
    Wm3::ArkSystem system(nullptr, nullptr);
    BeatingApplication application;
    application.shutdownAt = 2;
    system.SetApplication(&application);
    HeadlessDriver::Options options;
    options.Enabled = true;
    options.Frames = 100;
    HeadlessDriver(options).Run(system);
    // The beat that asks for the shutdown counts as the second; a third must not follow, although
    // 98 frames are left.
    EXPECT_EQ(application.times.size(), 2u);
    EXPECT_TRUE(system.IsShutdownRequested());
    EXPECT_EQ(system.GetExitCode(), 7);
}

}  // namespace
