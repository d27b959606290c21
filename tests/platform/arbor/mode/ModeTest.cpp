/*
 * Checks the order in which modes and their states hear of switches, updates and events. Recording
 * subclasses write a line into a shared Journal for the calls they get, and the tests compare
 * whole journals, so an extra call fails as surely as a missing one. Hooks let a test act from
 * inside a notification, which is how nested switches come about. ArkApplication passes time and
 * events to its current Mode, which passes them on to its current ModeState.
 */
#include "platform/arbor/app/ArkApplication.h"
#include "platform/arbor/event/KeyCodes.h"
#include "platform/arbor/event/KeyEvent.h"
#include "platform/arbor/event/NetworkEvent.h"
#include "platform/arbor/mode/Mode.h"
#include "platform/arbor/mode/ModeState.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Journal = std::vector<std::string>;

// %g drops trailing zeros, so 0.5 is written as 0.5, where std::to_string would give 0.500000.
std::string Seconds(double value)
{
    char text[32];
    std::snprintf(text, sizeof(text), "%g", value);
    return text;
}

// A state that writes what happens to it into a journal and runs a hook
// from inside each notification.
class RecordingState : public Wm3::ModeState
{
public:
    RecordingState(Wm3::Mode* mode, std::string name, Journal& journal)
        : ModeState(mode), m_name(std::move(name)), m_journal(journal)
    {
    }

    void NotifyActivation(Wm3::ModeState* previous) override
    {
        // The cast holds only because the states in these tests are all of this class.
        const auto* from = static_cast<RecordingState*>(previous);
        // Written before the hook runs, so that a switch made by the hook appears after this
        // entry.
        m_journal.push_back(m_name + " on from " + (from ? from->m_name : "none"));
        Run(onActivate);
    }
    void NotifyDeactivation() override
    {
        m_journal.push_back(m_name + " off");
        Run(onDeactivate);
    }
    void Update(double frameTime) override
    {
        m_journal.push_back(m_name + " update " + Seconds(frameTime));
        Run(onUpdate);
    }
    void HandleEvent(const Wm3::Event& event) override
    {
        // The type is checked before the cast, so an event of another kind is never read as a key
        // event.
        const auto* key = event.IsDerived(Wm3::KeyEvent::TYPE) ? static_cast<const Wm3::KeyEvent*>(&event) : nullptr;
        m_journal.push_back(m_name + " event " + (key ? std::to_string(key->GetKeyCode()) : "other"));
    }

    // Each runs once, on the next notification of its kind.
    std::function<void()> onActivate, onDeactivate, onUpdate;

private:
    // Takes the hook out of its member before calling it. A hook that switches states can lead
    // back to the same notification, where it would otherwise run again. The member is set to null
    // by hand because the content of a moved-from std::function is not specified.
    static void Run(std::function<void()>& hook)
    {
        std::function<void()> once = std::move(hook);
        hook = nullptr;
        if (once)
            once();
    }

    std::string m_name;
    Journal& m_journal;
};

class RecordingMode : public Wm3::Mode
{
public:
    RecordingMode(std::string name, Journal& journal) : m_name(std::move(name)), m_journal(journal) {}

    void Update(double frameTime) override
    {
        m_journal.push_back(m_name + " update " + Seconds(frameTime));
        // Emptied before the call, so it runs once. It comes before Mode::Update, so the
        // application may already have another mode when this mode's state gets its update.
        if (onUpdate)
            std::exchange(onUpdate, nullptr)();
        Mode::Update(frameTime);
    }
    void Draw() override { m_journal.push_back(m_name + " draw"); }
    void NotifyActivation() override { m_journal.push_back(m_name + " on"); }
    void NotifyDeactivation() override { m_journal.push_back(m_name + " off"); }

    std::function<void()> onUpdate;

private:
    std::string m_name;
    Journal& m_journal;
};

class TestApplication : public Wm3::ArkApplication
{
public:
    void NotifyShutdown(int) override {}
};

// A mode with three recording states.
struct StateFixture
{
    // The order of these members matters. They are destroyed from last to first, so the states go
    // while the mode they were given and the journal still exist.
    Journal journal;
    Wm3::Mode mode;
    RecordingState a{&mode, "A", journal};
    RecordingState b{&mode, "B", journal};
    RecordingState c{&mode, "C", journal};
};

class ModeStates : public testing::Test, protected StateFixture
{
};

TEST_F(ModeStates, SwitchTakesEffectAtOnceAndTellsTheNewStateItsPredecessor)
{
    mode.SetState(&a);
    EXPECT_EQ(mode.GetState(), &a);
    mode.SetState(&b);
    EXPECT_EQ(mode.GetState(), &b);
    // Null leaves the current state without entering another one.
    mode.SetState(nullptr);
    EXPECT_EQ(mode.GetState(), nullptr);
    EXPECT_EQ(journal, (Journal{"A on from none", "A off", "B on from A", "B off"}));
}

TEST_F(ModeStates, SettingTheCurrentStateAgainLeavesAndEntersItAgain)
{
    mode.SetState(&a);
    mode.SetState(&a);
    EXPECT_EQ(journal, (Journal{"A on from none", "A off", "A on from A"}));
    EXPECT_EQ(mode.GetState(), &a);
}

TEST_F(ModeStates, HandlersMaySwitchAgain)
{
    struct Case
    {
        const char* name;
        std::function<void(StateFixture&)> act;
        Journal expected;
        char current;
    };
    const std::vector<Case> cases{
        {"from inside activation, the inner switch follows",
         [](StateFixture& t) {
             t.a.onActivate = [&t] { t.mode.SetState(&t.b); };
             t.mode.SetState(&t.a);
         },
         {"A on from none", "A off", "B on from A"}, 'B'},
        {"from inside deactivation, the inner switch wins",
         [](StateFixture& t) {
             t.mode.SetState(&t.a);
             // SetState(&t.b) first tells A that it is off, and this hook then switches to C. A is
             // not told a second time, and the outer switch is dropped, so B never appears in the
             // journal.
             t.a.onDeactivate = [&t] { t.mode.SetState(&t.c); };
             t.mode.SetState(&t.b);
         },
         {"A on from none", "A off", "C on from A"}, 'C'},
        {"from inside the state's update",
         [](StateFixture& t) {
             t.mode.SetState(&t.a);
             // The switch happens in the middle of the 0.5 update. B gets no update in that frame;
             // its first one is 0.25.
             t.a.onUpdate = [&t] { t.mode.SetState(&t.b); };
             t.mode.Update(0.5);
             t.mode.Update(0.25);
         },
         {"A on from none", "A update 0.5", "A off", "B on from A", "B update 0.25"}, 'B'},
    };
    for (const Case& test : cases)
    {
        // Each case gets a fixture of its own, so that no state, hook or journal entry carries
        // over from the case before.
        StateFixture fixture;
        test.act(fixture);
        EXPECT_EQ(fixture.journal, test.expected) << test.name;
        // The letter gives the index: 'A' is 0, 'B' is 1 and 'C' is 2.
        RecordingState* const states[] = {&fixture.a, &fixture.b, &fixture.c};
        EXPECT_EQ(fixture.mode.GetState(), states[test.current - 'A']) << test.name;
    }
}

TEST_F(ModeStates, ADestroyedCurrentStateIsDroppedWithoutNotifications)
{
    auto temporary = std::make_unique<RecordingState>(&mode, "T", journal);
    mode.SetState(temporary.get());
    // Destroying the state has to clear the mode's pointer to it. Otherwise the Update below would
    // call a dead object, and A would be told of a predecessor that no longer exists.
    temporary.reset();
    EXPECT_EQ(mode.GetState(), nullptr);
    mode.Update(0.1);
    mode.SetState(&a);
    EXPECT_EQ(journal, (Journal{"T on from none", "A on from none"}));
}

TEST(ApplicationModes, SetModeSwitchesAtOnceAndAgainOnTheSameMode)
{
    Journal journal;
    TestApplication application;
    RecordingMode first("M1", journal);
    RecordingMode second("M2", journal);
    application.SetMode(&first);
    EXPECT_EQ(application.GetCurrentMode(), &first);
    application.SetMode(&second);
    // Setting the same mode again leaves and enters it, the same rule as for states.
    application.SetMode(&second);
    EXPECT_EQ(application.GetCurrentMode(), &second);
    EXPECT_EQ(journal, (Journal{"M1 on", "M1 off", "M2 on", "M2 off", "M2 on"}));
}

TEST(ApplicationModes, HeartBeatUpdatesWithTheTimeSinceTheLastBeatThenDrawsTheModeCurrentThen)
{
    Journal journal;
    TestApplication application;
    RecordingMode first("M1", journal);
    RecordingMode second("M2", journal);
    // No mode is set yet, but the beat still moves the clock, so the next one measures 0.25 -
    // 0.125 = 0.125.
    application.HeartBeat(0.125);
    application.SetMode(&first);
    journal.clear();

    application.HeartBeat(0.25);
    // M1 switches during its own update of 0.75 - 0.25 = 0.5. The mode to draw is looked up after
    // the update, so M2 is drawn in this beat without having been updated.
    first.onUpdate = [&] { application.SetMode(&second); };
    application.HeartBeat(0.75);
    EXPECT_DOUBLE_EQ(application.GetAppTime(), 0.75);
    EXPECT_EQ(journal, (Journal{"M1 update 0.125", "M1 draw", "M1 update 0.5", "M1 off", "M2 on", "M2 draw"}));
}

TEST(ApplicationModes, EventsReachTheCurrentModesState)
{
    Journal journal;
    TestApplication application;
    application.HandleEvent(Wm3::KeyEvent(0, Wm3::KEY_ESCAPE, u'\0', false));  // no mode: dropped
    Wm3::Mode mode;
    RecordingState state(&mode, "S", journal);
    application.SetMode(&mode);
    // Now there is a mode but no state in it, and the event is dropped as well.
    application.HandleEvent(Wm3::KeyEvent(0, Wm3::KEY_ESCAPE, u'\0', false));
    mode.SetState(&state);
    application.HandleEvent(Wm3::KeyEvent(0, Wm3::KEY_ESCAPE, u'\0', false));
    // Reaches the state like a key event does, but is not one, hence "other". The 16 before it is
    // the code of KEY_ESCAPE.
    application.HandleEvent(Wm3::NetworkEvent(nullptr, 3, u"refused"));
    EXPECT_EQ(journal, (Journal{"S on from none", "S event 16", "S event other"}));
}

}  // namespace
