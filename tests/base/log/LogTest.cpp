/*
 * Follows messages from the logging calls to the text in the file, and checks the list of
 * categories. A message passes its category's level, is formatted, and is written as stamp,
 * category and text separated by bars. The file tests open a log, write, and read it back as
 * UTF-16. The list test needs no file; it watches how indices change as categories come and go.
 */
#include "LogTestSupport.h"

#include "base/log/LogCategory.h"

#include <functional>
#include <memory>
#include <vector>

namespace {

using LogTest = LogFileFixture;

const std::u16string BOM = u"\uFEFF";
const std::u16string STAMP = u"20070315090507";

}  // namespace

TEST_F(LogTest, LinesReadBackWithStampCategoryAndMessage)
{
    // Messages logged without a category belong to the default one, whose name is left out, so
    // their lines show two bars in a row.
    Wm3::LogCategory physics("physics", Wm3::LOG_LEVEL_INFO);
    ASSERT_TRUE(OpenLogFile("game.log"));
    Wm3::LogInfo("frame %d of %s", 5, "ride");
    // In a wide format %s takes wide text and %S narrow text; in the narrow format above, %s takes
    // narrow text.
    Wm3::LogWarning(u"%s and %S", u"wide \u4E2D", "narrow");
    Wm3::LogError(physics, "hit %.1f", 2.5);
    Wm3::LogInfo(physics, u"%s", u"wide in category");
    CloseLogFile();

    EXPECT_EQ(ReadUtf16("game.log"), BOM + STAMP + u"||frame 5 of ride\r\n" +
                                         STAMP + u"||wide \u4E2D and narrow\r\n" +
                                         STAMP + u"|physics|hit 2.5\r\n" +
                                         STAMP + u"|physics|wide in category\r\n");
}

TEST_F(LogTest, EachCategoryFiltersByItsOwnLevel)
{
    // A category passes messages of its own level and of more severe ones: sound at warning drops
    // info, while bike at debug lets debug through. The default category stands at info and so
    // drops debug.
    Wm3::LogCategory sound("sound", Wm3::LOG_LEVEL_WARNING);
    Wm3::LogCategory bike("bike", Wm3::LOG_LEVEL_DEBUG);
    struct Case
    {
        // The call is stored and not made here, because the log is opened after the table is
        // built.
        std::function<void()> log;
        std::u16string line;  // empty: filtered
    };
    const std::vector<Case> cases = {
        {[] { Wm3::LogDebug("default debug"); }, u""},
        {[] { Wm3::LogDebug(u"default wide debug"); }, u""},
        {[] { Wm3::LogInfo("default info"); }, u"||default info"},
        {[] { Wm3::LogError(u"default wide error"); }, u"||default wide error"},
        {[&] { Wm3::LogInfo(sound, "sound info"); }, u""},
        {[&] { Wm3::LogWarning(sound, u"sound warning"); }, u"|sound|sound warning"},
        {[&] { Wm3::LogDebug(bike, "bike debug"); }, u"|bike|bike debug"},
        {[&] { Wm3::LogDebug(bike, u"bike wide debug"); }, u"|bike|bike wide debug"},
    };
    ASSERT_TRUE(OpenLogFile("game.log"));
    std::u16string expected = BOM;
    for (const Case& c : cases)
    {
        c.log();
        // A filtered message adds nothing to the expected text, so even an empty line in the log
        // would fail the test.
        if (!c.line.empty())
            expected += STAMP + c.line + u"\r\n";
    }
    CloseLogFile();
    EXPECT_EQ(ReadUtf16("game.log"), expected);
}

TEST_F(LogTest, NarrowBytesOtherThanGermanLettersBecomeQuestionMarks)
{
    Wm3::LogCategory bike("bike", Wm3::LOG_LEVEL_INFO);
    ASSERT_TRUE(OpenLogFile("game.log"));
    // The literal is split because a hex escape takes as many hex digits as follow; without the
    // split, the e would become part of it. The rule covers format and argument alike: E9 becomes
    // a question mark, while DF and E4 become the German letters.
    Wm3::LogInfo("caf\xE9 %s", "Stra\xDF" "e");
    Wm3::LogInfo(bike, "\xE9\xE4");
    CloseLogFile();
    EXPECT_EQ(ReadUtf16("game.log"),
              BOM + STAMP + u"||caf? Stra\u00DFe\r\n" + STAMP + u"|bike|?\u00E4\r\n");
}

TEST_F(LogTest, NothingIsWrittenBeforeOpenOrAfterClose)
{
    Wm3::LogError("before");
    // The lower-level call has to ignore a closed log as well, not just the category functions.
    WriteLogLine(u"before");
    // Logging before the opening must not create the file either.
    EXPECT_FALSE(std::filesystem::exists("game.log"));

    ASSERT_TRUE(OpenLogFile("game.log"));
    Wm3::LogError("inside");
    CloseLogFile();
    Wm3::LogError("after");
    WriteLogLine(u"after");

    EXPECT_EQ(ReadUtf16("game.log"), BOM + STAMP + u"||inside\r\n");
}

TEST_F(LogTest, LinesLandAtTheEndAfterAnotherProcessCutsTheFile)
{
    ASSERT_TRUE(OpenLogFile("watchdog.log"));
    Wm3::LogInfo("a long first line that the other process cuts away");
    // The two bytes left are the UTF-16 byte-order mark.
    ASSERT_EQ(::truncate("watchdog.log", 2), 0);
    // Must be written at the present end, byte 2. Writing at the old offset would leave a gap of
    // zero bytes before the line.
    Wm3::LogInfo("second");
    // The log is still open here, so lines have to reach the file without waiting for it to be
    // closed.
    EXPECT_EQ(ReadUtf16("watchdog.log"), BOM + STAMP + u"||second\r\n");
}

TEST(LogCategory, CategoriesJoinTheListAndLeaveItOnDestruction)
{
    const Wm3::LogCategory& fallback = Wm3::LogCategory::GetDefault();
    EXPECT_STREQ(fallback.GetName(), "default");
    EXPECT_EQ(fallback.GetLevel(), Wm3::LOG_LEVEL_INFO);
    EXPECT_EQ(Wm3::LogCategory::GetCategory(fallback.GetIndex()), &fallback);

    const int before = Wm3::LogCategory::GetCategoryQuantity();
    // Held by pointer so that it can be destroyed before the second, which was added after it.
    auto first = std::make_unique<Wm3::LogCategory>("first", 1);
    Wm3::LogCategory second("second", 3);
    EXPECT_EQ(first->GetIndex(), before);
    EXPECT_EQ(second.GetIndex(), before + 1);

    first.reset();
    EXPECT_EQ(Wm3::LogCategory::GetCategoryQuantity(), before + 1);
    // Removing an entry moves later ones down by one, so an index holds only until an earlier
    // category is destroyed.
    EXPECT_EQ(second.GetIndex(), before);
    EXPECT_EQ(Wm3::LogCategory::GetCategory(before), &second);
    // The index that was valid for the second category is now past the end and gives null.
    EXPECT_EQ(Wm3::LogCategory::GetCategory(before + 1), nullptr);
}
