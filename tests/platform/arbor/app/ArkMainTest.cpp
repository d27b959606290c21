/*
 * Runs ArkMain from start to end with a scripted application and compares the order of the
 * engine's calls with an expected journal. The test copies a case's script into g_script;
 * createApplication and the application it makes take their instructions from there and append
 * what happens to its journal. The script is global because createApplication has no parameters
 * and because the journal must outlive the application, whose destruction is itself an entry.
 */
#include "platform/arbor/app/ArkApplication.h"
#include "platform/arbor/app/ArkMain.h"
#include "platform/arbor/app/ArkSystem.h"
#include "platform/arbor/gui/GuiSystem.h"
#include "platform/arbor/mode/Mode.h"

#include "tests/support/LogCapture.h"
#include "base/options/ProcessOptions.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using Journal = std::vector<std::string>;

// What the next application made by createApplication does.
struct Script
{
    bool makeNone = false;
    std::string failAt;  // "PreStartup", "Startup" or "PostStartup"
    // Counted from 1. The beat count is raised before it is compared, so 0 never matches and means
    // no request.
    int shutdownAtBeat = 0;
    Journal journal;
};
Script g_script;

// The mode the application runs: whether its GUI is still there when the
// engine leaves it (its states close their dialogs then).
class JournalMode : public Wm3::Mode
{
public:
    void NotifyDeactivation() override
    {
        // The system pointer is tested first, so a mode that is left after the system has gone is
        // journaled as being without a GUI instead of following a null pointer.
        const bool gui = Wm3::ArkSystem::mpSystem && Wm3::ArkSystem::mpSystem->GetGuiSystem();
        g_script.journal.push_back(gui ? "mode left with its GUI" : "mode left without a GUI");
        Mode::NotifyDeactivation();
    }
};

// Writes every call the engine makes into the script's journal.
class ScriptedApplication : public Wm3::ArkApplication
{
public:
    ~ScriptedApplication() override { g_script.journal.push_back("destroyed"); }

    bool PreStartup(const Wm3::FileIO&, Wm3::Command& command) override
    {
        // By this step the engine must have set the global system, put this application into it
        // and pointed ProcessOptions at the same command object. If not, another name is journaled
        // and the comparison with the expected journal fails.
        const bool engineState = Wm3::ArkSystem::mpSystem && Wm3::ArkSystem::mpSystem->GetApplication() == this &&
                                 ProcessOptions == &command;
        return Step(engineState ? "PreStartup" : "PreStartup without the engine's state");
    }
    std::unique_ptr<Wm3::StringTable> CreateStringTable(const Wm3::FileIO& files) override
    {
        g_script.journal.push_back("CreateStringTable");
        // The base class still makes the table; this override just notes when it is asked for.
        return ArkApplication::CreateStringTable(files);
    }
    bool Startup(Wm3::ArkSystem* system) override
    {
        // The string table has to be in place before Startup, so its absence also shows up as a
        // changed name.
        const bool stringTable = system == Wm3::ArkSystem::mpSystem && system->GetStringTable();
        return Step(stringTable ? "Startup" : "Startup without string table");
    }
    bool PostStartup(Wm3::Command&) override
    {
        // Set before the step reports its result, so a failing PostStartup still has a mode to
        // leave. That is why its case expects the "mode left with its GUI" entry.
        SetMode(&m_mode);
        return Step("PostStartup");
    }
    Wm3::GuiSystem* CreateGuiSystem(Wm3::ArkSystem*) override { return new Wm3::GuiSystem; }
    void HeartBeat(double appTime) override
    {
        char text[32];
        // %g drops trailing zeros, so the second beat at 0.5 a frame is written "beat 1".
        std::snprintf(text, sizeof(text), "beat %g", appTime);
        g_script.journal.push_back(text);
        if (++m_beats == g_script.shutdownAtBeat)
            Wm3::ArkSystem::mpSystem->Shutdown(5, "scripted");
    }
    void NotifyShutdown(int exitCode) override
    {
        g_script.journal.push_back("NotifyShutdown " + std::to_string(exitCode));
    }
    void ReleaseSounds() override { g_script.journal.push_back("ReleaseSounds"); }

private:
    bool Step(const std::string& name)
    {
        // Journaled before the result is decided, so a failing step is the last start-up entry. An
        // empty failAt matches no step.
        g_script.journal.push_back(name);
        return name != g_script.failAt;
    }

    int m_beats = 0;
    JournalMode m_mode;
};

}  // namespace

extern "C" Wm3::ArkApplication* createApplication()
{
    return g_script.makeNone ? nullptr : new ScriptedApplication;
}

namespace {

TEST(ArkMain, RunsTheStartUpStepsTheFramesAndTheEndInOrder)
{
    struct Case
    {
        const char* name;
        const char* options;
        Script script;
        int exitCode;
        Journal journal;
    };
    const Journal startUp{"PreStartup", "CreateStringTable", "Startup", "PostStartup"};
    const Journal end{"ReleaseSounds", "destroyed"};
    // Kept apart from the common end, because runs that fail before PostStartup never set a mode.
    const Journal left{"mode left with its GUI"};
    auto join = [](std::initializer_list<Journal> parts) {
        Journal all;
        for (const Journal& part : parts)
            all.insert(all.end(), part.begin(), part.end());
        return all;
    };
    Script failPre, failStart, failPost, shutdown, none;
    failPre.failAt = "PreStartup";
    failStart.failAt = "Startup";
    failPost.failAt = "PostStartup";
    shutdown.shutdownAtBeat = 2;
    none.makeNone = true;
    // NotifyShutdown is expected just where the frames ran; a failed step goes on to the end
    // without it. The last three cases expect an empty journal, not even "destroyed", so no
    // application may be made in them.
    const std::vector<Case> cases{
        {"clean run", "-headless 3 -frametime 0.5", {}, ARK_EXIT_SUCCESS,
         join({startUp, {"beat 0.5", "beat 1", "beat 1.5", "NotifyShutdown 0"}, left, end})},
        {"shutdown request", "-headless 9 -frametime 0.5", shutdown, 5,
         join({startUp, {"beat 0.5", "beat 1", "NotifyShutdown 5"}, left, end})},
        {"PreStartup fails", "-headless 3", failPre, ARK_EXIT_STARTUP_FAILED, join({{"PreStartup"}, end})},
        {"Startup fails", "-headless 3", failStart, ARK_EXIT_STARTUP_FAILED,
         join({{"PreStartup", "CreateStringTable", "Startup"}, end})},
        {"PostStartup fails", "-headless 3", failPost, ARK_EXIT_STARTUP_FAILED, join({startUp, left, end})},
        {"no application", "-headless 3", none, ARK_EXIT_STARTUP_FAILED, {}},
        {"no window back end", "", {}, ARK_EXIT_BAD_OPTION, {}},
        {"wrong engine option", "-headless many", {}, ARK_EXIT_BAD_OPTION, {}},
    };
    for (const Case& c : cases)
    {
        // Assigning the whole script also empties the journal left by the case before.
        g_script = c.script;
        LogCapture log;
        const int exitCode = ArkMain(nullptr, 1, Wm3::String((std::string("game ") + c.options).c_str()), nullptr);
        EXPECT_EQ(exitCode, c.exitCode) << c.name;
        EXPECT_EQ(g_script.journal, c.journal) << c.name;
        EXPECT_TRUE(log.Contains("Starting System")) << c.name;
        EXPECT_TRUE(log.Contains("System stopped with exit code " + std::to_string(c.exitCode))) << c.name;
        // Both globals must be null again after failed starts too, as the next case runs in the
        // same process.
        EXPECT_EQ(Wm3::ArkSystem::mpSystem, nullptr) << c.name;
        EXPECT_EQ(ProcessOptions, nullptr) << c.name;
    }
}

}  // namespace
