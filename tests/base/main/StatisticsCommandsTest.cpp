/*
 * Runs the statistics console commands by name against a small tree and compares their output
 * lines and the counters afterwards. The commands reach the tree through the static root that
 * SetUp installs, so a test passes just a path of child names. A last test uses a command of its
 * own to check how names are registered and released.
 */
#include "base/main/ConsoleCommand.h"
#include "base/main/FreezeStatisticsCommand.h"
#include "base/main/Statistics.h"
#include "base/main/StatisticsCommands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// Looks the command up by name, as a console would, and copies its output into plain strings for
// comparison. Execute must return true even where a test expects a "not found" line or no output,
// so such results are not failures here.
Lines RunCommand(const char* name, const Lines& arguments)
{
    Wm3::ConsoleCommand* command = Wm3::ConsoleCommand::Find(name);
    EXPECT_NE(command, nullptr) << name;
    if (!command)
        return {"<no command>"};
    Wm3::TArray<Wm3::String> fields;
    for (const std::string& argument : arguments)
        fields.Append(Wm3::String(argument.c_str()));
    Wm3::TArray<Wm3::String> output;
    EXPECT_TRUE(command->Execute(fields, output)) << name;
    Lines lines;
    for (int i = 0; i < output.GetQuantity(); ++i)
        lines.emplace_back(output[i]);
    return lines;
}

// race (frames) with children bike (speed; child wheel) and sound.
class StatisticsCommands : public testing::Test
{
protected:
    void SetUp() override
    {
        Wm3::CreateStatisticsCommands();
        m_iFrames = m_pkRoot->AddCounter("frames");
        m_pkRoot->Count(m_iFrames, 3);
        // The bike is kept in a member so that tests can read its counter directly, without going
        // through the commands under test.
        m_pkBike = new Wm3::Statistics("bike");
        m_iSpeed = m_pkBike->AddCounter("speed");
        m_pkBike->Count(m_iSpeed, 5);
        m_pkBike->AttachChild(new Wm3::Statistics("wheel"));
        m_pkRoot->AttachChild(m_pkBike);
        m_pkRoot->AttachChild(new Wm3::Statistics("sound"));
        Wm3::Statistics::SetRoot(m_pkRoot);
    }

    // Only the root is deleted here. A test that deletes it early must set the pointer to null,
    // which makes this delete do nothing.
    void TearDown() override { delete m_pkRoot; }

    Wm3::Statistics* m_pkRoot = new Wm3::Statistics("race");
    Wm3::Statistics* m_pkBike = nullptr;
    int m_iFrames = 0;
    int m_iSpeed = 0;
};

TEST_F(StatisticsCommands, GetAndListWalkFromTheRoot)
{
    struct Case
    {
        const char* Command;
        Lines Arguments;
        Lines Output;
    };
    // A path starts at the root's children, so "wheel" alone is not found although "bike", "wheel"
    // is. For an unknown path GetStat answers with a message, while ListStat gives no lines, just
    // as it does for a node without children.
    const std::vector<Case> cases{
        {"GetStat", {}, {"race frames=3"}},
        {"GetStat", {"bike"}, {"bike speed=5"}},
        {"GetStat", {"bike", "wheel"}, {"wheel"}},
        {"GetStat", {"nope"}, {"statistics not found"}},
        {"GetStat", {"bike", "nope"}, {"statistics not found"}},
        {"GetStat", {"wheel"}, {"statistics not found"}},
        {"ListStat", {}, {"bike", "sound"}},
        {"ListStat", {"bike"}, {"wheel"}},
        {"ListStat", {"sound"}, {}},
        {"ListStat", {"nope"}, {}},
    };
    for (const Case& entry : cases)
        EXPECT_EQ(RunCommand(entry.Command, entry.Arguments), entry.Output) << entry.Command;
}

TEST_F(StatisticsCommands, FreezeStopsCountingInTheWholeTreeUnlessGivenZero)
{
    struct Case
    {
        Lines Arguments;
        bool Frozen;
    };
    // The first argument alone decides, and it is compared as text: "0" unfreezes, while "00" or
    // no argument freezes. The flag is static and outlives the test, so the last case should be
    // one that leaves it clear.
    const std::vector<Case> cases{{{"1"}, true}, {{"0"}, false}, {{}, true}, {{"00"}, true}, {{"0", "1"}, false}};
    for (const Case& entry : cases)
    {
        RunCommand("FreezeStat", entry.Arguments);
        EXPECT_EQ(Wm3::FreezeStatisticsCommand::GetFreezeFlag(), entry.Frozen);
        const int before = m_pkBike->GetCounter(m_iSpeed);
        m_pkBike->Count(m_iSpeed);
        // The counter starts at 5 and grows only in the two unfrozen cases, to 6 and then to 7.
        EXPECT_EQ(m_pkBike->GetCounter(m_iSpeed), entry.Frozen ? before : before + 1);
    }
}

TEST_F(StatisticsCommands, ResetZeroesEveryCounterOfTheTree)
{
    // The argument does not narrow the reset: the root's 3 and the bike's 5 both go to zero.
    RunCommand("ResetStat", {"ignored"});
    EXPECT_EQ(m_pkRoot->GetCounter(m_iFrames), 0);
    EXPECT_EQ(m_pkBike->GetCounter(m_iSpeed), 0);
}

TEST_F(StatisticsCommands, ADeletedRootLeavesNothingToWalk)
{
    delete m_pkRoot;
    m_pkRoot = nullptr;
    // Deleting the root also clears the static pointer to it, so the commands below find no tree
    // instead of a dangling one.
    EXPECT_EQ(Wm3::Statistics::GetRoot(), nullptr);
    EXPECT_EQ(RunCommand("GetStat", {}), Lines{"statistics not found"});
    EXPECT_EQ(RunCommand("ListStat", {}), Lines{});
    EXPECT_EQ(RunCommand("ResetStat", {}), Lines{});
    EXPECT_EQ(RunCommand("FreezeStat", {"1"}), Lines{});
}

TEST(ConsoleCommand, ASecondCommandOfATakenNameNeitherReplacesNorRemovesTheFirst)
{
    struct Echo : Wm3::ConsoleCommand
    {
        explicit Echo(const char* text) : ConsoleCommand("Echo", -1, "Echo"), Text(text) {}
        bool Execute(const Wm3::TArray<Wm3::String>&, Wm3::TArray<Wm3::String>& output) override
        {
            output.Append(Text);
            return true;
        }
        Wm3::String Text;
    };
    Echo first("first");
    {
        // The name is already taken, so second stays unregistered. Its destructor runs at the end
        // of this block and must not remove the entry that belongs to first.
        Echo second("second");
        EXPECT_EQ(Wm3::ConsoleCommand::Find("Echo"), &first);
    }
    EXPECT_EQ(Wm3::ConsoleCommand::Find("Echo"), &first);
    EXPECT_EQ(RunCommand("Echo", {}), Lines{"first"});
}

}  // namespace
