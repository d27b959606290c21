/*
 * Checks the query text and the boolean lookup against command lines that are installed through
 * the global ProcessOptions pointer. Use parses a text into a Command and points the global at it,
 * after which the free functions read that global. TearDown clears it, so the test that never
 * calls Use runs with no option set.
 */
#include "base/options/ProcessOptions.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Installs a process option set for one test and removes it afterwards.
class ProcessOptionsTest : public ::testing::Test
{
protected:
    void Use(const char* text)
    {
        // The assignment destroys the previous Command, so the global has to be pointed at the new
        // one before any lookup.
        m_pkCommand = std::make_unique<Wm3::Command>(text);
        ProcessOptions = m_pkCommand.get();
    }
    void TearDown() override { ProcessOptions = nullptr; }

private:
    std::unique_ptr<Wm3::Command> m_pkCommand;
};

}  // namespace

TEST_F(ProcessOptionsTest, QueryTakesOptionsByPositionAndEscapesBothSides)
{
    struct Case
    {
        const char* text;
        const char* query;
    };
    // The first word is skipped and one leading dash is dropped from a name, so --twice becomes
    // -twice. An option without a value gets its own word as the value.
    const std::vector<Case> cases = {
        {"\"C:\\Games\\updater.exe\" -language en -edition 3", "&language=en&edition=3"},
        {"", ""},
        {"prog", ""},
        {"prog -check", "&check=-check"},
        {"prog -language en -check", "&language=en&check=-check"},
        {"prog -path \"C:\\My Games\" -x a&b=c", "&path=C%3A%5CMy%20Games&x=a%26b%3Dc"},
        // A hostile name cannot add a parameter of its own.
        {"prog -a&evil=1 v", "&a%26evil%3D1=v"},
        {"prog plain v --twice w", "&plain=v&-twice=w"},
    };
    for (const Case& c : cases)
    {
        Use(c.text);
        EXPECT_STREQ(CommandLineAsQuery(), c.query) << c.text;
    }
}

TEST_F(ProcessOptionsTest, QueryIgnoresWhatLookupsConsumed)
{
    Use("prog -developer 1 -language en");
    EXPECT_TRUE(GetBooleanOption("developer"));
    char* language = nullptr;
    // The result 4 is the index of "en" when "prog" counts as 0. The caller owns the returned
    // array and frees it with delete[].
    EXPECT_EQ(ProcessOptions->String("language", language), 4);
    delete[] language;
    EXPECT_STREQ(CommandLineAsQuery(), "&developer=1&language=en");
}

TEST_F(ProcessOptionsTest, WithoutOptionSetEverythingIsEmpty)
{
    EXPECT_FALSE(GetBooleanOption("check"));
    EXPECT_STREQ(CommandLineAsQuery(), "");
}

TEST_F(ProcessOptionsTest, BooleanOptionIsTrueForAnyValueButZero)
{
    struct Case
    {
        const char* text;
        bool value;
    };
    // A following word that starts with a dash is not taken as the value, and "00" does not count
    // as zero.
    const std::vector<Case> cases = {
        {"prog -check 1", true},   {"prog -check yes", true}, {"prog -check 0", false},
        {"prog -check", false},    {"prog -check -x", false}, {"prog -x 1", false},
        {"prog -check 00", true},
    };
    for (const Case& c : cases)
    {
        Use(c.text);
        EXPECT_EQ(GetBooleanOption("check"), c.value) << c.text;
    }
}
