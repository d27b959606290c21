/*
 * Checks how an input script is parsed and how the headless driver plays it. A line holds a frame
 * number, an action and its argument, and the parsed actions reach the driver inside its options.
 * The effect is observed through the system's key state during the heart beats.
 */
#include "platform/arbor/app/ArkApplication.h"
#include "platform/arbor/app/ArkSystem.h"
#include "platform/arbor/app/HeadlessDriver.h"
#include "platform/arbor/app/InputScript.h"
#include "platform/arbor/event/KeyCodes.h"

#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Wm3::InputScript;

TEST(InputScript, LinesAreReadOrTheWholeScriptIsRefused)
{
    struct Case
    {
        const char* text;
        bool read;
        int actions;
    };
    // A key can be given by name or by number, and frames start at 1, so frame 0 is refused. In
    // the last case the first line is good, yet no action may remain because the second one is
    // bad.
    const Case cases[] = {
        {"", true, 0},
        {"# a ride\n\n3 press Up   # accelerate\n90 release Up\n", true, 2},
        {"1 press 82\n1 release 82\n2 screenshot shot.png\n", true, 3},
        {"5 press Escape\n", true, 1},
        {"0 press Up\n", false, 0},
        {"-1 press Up\n", false, 0},
        {"x press Up\n", false, 0},
        {"3 hold Up\n", false, 0},
        {"3 press NoSuchKey\n", false, 0},
        {"3 press 9999\n", false, 0},
        {"3 press\n", false, 0},
        {"3 press Up Down\n", false, 0},
        {"1 press Up\n2 bad line\n", false, 0},
    };
    for (const Case& c : cases)
    {
        InputScript script;
        LogCapture log;
        EXPECT_EQ(script.Parse(c.text, "test"), c.read) << c.text;
        EXPECT_EQ(static_cast<int>(script.GetActions().size()), c.actions) << c.text;
        EXPECT_EQ(log.GetLineQuantity() > 0, !c.read) << c.text;
    }
}

// Keeps whether the up arrow is held at each heart beat.
class KeyWatchingApplication : public Wm3::ArkApplication
{
public:
    void HeartBeat(double appTime) override
    {
        ArkApplication::HeartBeat(appTime);
        // Read inside the beat, so the driver must have applied the key changes of a frame before
        // its heart beat.
        held.push_back(Wm3::ArkSystem::mpSystem->IsKeyDown(Wm3::KEY_UP));
    }
    void NotifyShutdown(int) override {}

    std::vector<bool> held;
};

TEST(InputScript, TheHeadlessDriverHoldsTheKeysFromTheirFrameOn)
{
    Wm3::ArkSystem system(nullptr, nullptr);
    KeyWatchingApplication application;
    system.SetApplication(&application);
    Wm3::HeadlessDriver::Options options;
    options.Enabled = true;
    options.Frames = 6;
    // Out of order in the file, in frame order when run.
    ASSERT_TRUE(options.Script.Parse("5 release Up\n2 press Up\n", "test"));
    Wm3::HeadlessDriver(options).Run(system);
    // The press counts from beat 2 and the release from beat 5, so the key is held in beats 2, 3
    // and 4.
    EXPECT_EQ(application.held, (std::vector<bool>{false, true, true, true, false, false}));
}

}  // namespace
