/*
 * Checks the typed reading of attributes from an XML element, where failures go both to the log
 * and to a flag in the checker. A Get call returns whether it stored a value and otherwise leaves
 * its target as it was; CheckForErrors then tells whether a read so far failed in a way that
 * counts. A missing optional attribute does not count, but a missing required one does, and so
 * does a bad value in either kind.
 */
#include "platform/arbor/xml/AttributeChecker.h"

#include "tests/support/LogCapture.h"
#include "platform/arbor/xml/XmlParser.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Wm3::AttributeChecker;
using Wm3::String;

// The document owns its elements, so a test has to keep it alive for as long as a checker works on
// its root.
std::unique_ptr<TiXmlDocument> ParseElement(const std::string& text)
{
    return Wm3::ParseXmlDocument(text.data(), text.size(), "checked");
}

TEST(AttributeCheckerTest, EachReadChecksItsKindRangeAndPresence)
{
    struct Case
    {
        const char* attribute;  // of <system ...> below
        char kind;              // 's' text, 'i' int, 'f' float
        bool required;
        AttributeChecker::Range range;
        // The expected return value, with the expected flag below. They are not opposites: an
        // absent optional attribute gives false for both.
        bool read;
        bool error;
    };
    const auto any = AttributeChecker::ANY;
    const auto nonNegative = AttributeChecker::NON_NEGATIVE;
    // required matters for absence only: the optional reads of minus and word fail with an error
    // all the same. An empty string counts as present. Numbers out of range are refused, not
    // clamped: 99999999999 is above the largest 32-bit int, 2147483647, and 1e39 is above the
    // largest float, about 3.4e38.
    const std::vector<Case> cases = {
        {"type", 's', true, any, true, false},
        {"empty", 's', true, any, true, false},
        {"absent", 's', true, any, false, true},
        {"absent", 's', false, any, false, false},
        {"mincount", 'i', true, nonNegative, true, false},
        {"minus", 'i', true, any, true, false},
        {"minus", 'i', true, nonNegative, false, true},
        {"minus", 'i', false, nonNegative, false, true},
        {"fraction", 'i', true, any, false, true},
        {"huge", 'i', true, any, false, true},
        {"word", 'i', false, any, false, true},
        {"absent", 'i', false, nonNegative, false, false},
        {"fraction", 'f', true, nonNegative, true, false},
        {"minus", 'f', true, any, true, false},
        {"minus", 'f', true, nonNegative, false, true},
        {"exponent", 'f', true, any, true, false},
        {"beyond", 'f', true, any, false, true},
        {"word", 'f', true, any, false, true},
        {"absent", 'f', true, any, false, true},
    };
    const auto document = ParseElement(
        "<system id=\"pines\" type=\"billboard\" empty=\"\" mincount=\"3\" minus=\"-2\" fraction=\"0.5\""
        " huge=\"99999999999\" word=\"many\" exponent=\"2.5e3\" beyond=\"1e39\"/>");
    ASSERT_NE(document, nullptr);
    for (const Case& c : cases)
    {
        // Log and checker are made anew for each case, as an error noted in either would still be
        // there for the next one.
        LogCapture log;
        AttributeChecker checker(document->RootElement());
        // No attribute of the element holds these values, so an untouched target can be told from
        // a written one.
        String text = "kept";
        int integer = 77;
        float number = 7.5f;
        bool read = false;
        if (c.kind == 's')
            read = checker.GetString(c.attribute, text, c.required);
        else if (c.kind == 'i')
            read = checker.GetInt(c.attribute, integer, c.required, c.range);
        else
            read = checker.GetFloat(c.attribute, number, c.required, c.range);
        const std::string label = std::string(c.attribute) + " as " + c.kind;
        EXPECT_EQ(read, c.read) << label;
        EXPECT_EQ(checker.CheckForErrors(), c.error) << label;
        // The message has to name the element, its id and the attribute, and must not appear when
        // no error is expected.
        EXPECT_EQ(log.Contains("<system id=\"pines\">: attribute \"" + std::string(c.attribute) + "\""), c.error)
            << label;
        if (!read)
        {
            EXPECT_EQ(std::string(text), "kept") << label;
            EXPECT_EQ(integer, 77) << label;
            EXPECT_EQ(number, 7.5f) << label;
        }
    }
}

TEST(AttributeCheckerTest, OneFailureFlagsTheElementWhileTheOtherReadsGoOn)
{
    const auto document = ParseElement("<track id=\"1\" name=\"alpine\" startposition=\"x\" skybox=\"day\"/>");
    ASSERT_NE(document, nullptr);
    AttributeChecker checker(document->RootElement());
    checker.IgnoreAttribute("id");
    String name;
    String skybox;
    int start = -5;
    EXPECT_TRUE(checker.GetString("name", name, true));
    // The value "x" fails this read alone: the good read after it still stores its value, and does
    // not clear the flag.
    EXPECT_FALSE(checker.GetInt("startposition", start, true));
    EXPECT_TRUE(checker.GetString("skybox", skybox, true));
    EXPECT_TRUE(checker.CheckForErrors());
    EXPECT_EQ(std::string(name), "alpine");
    EXPECT_EQ(std::string(skybox), "day");
    EXPECT_EQ(start, -5);
}

TEST(AttributeCheckerTest, UnreadAttributesAreNoErrorAndANullElementFailsRequiredReads)
{
    const auto document = ParseElement("<dialog id=\"profilemenu\" width=\"0.5\" x=\"3\" style=\"dark\"/>");
    ASSERT_NE(document, nullptr);
    AttributeChecker checker(document->RootElement());
    String id;
    float width = 0.0f;
    float height = 0.0f;
    EXPECT_TRUE(checker.GetString("id", id, true));
    EXPECT_TRUE(checker.GetFloat("width", width, true));
    // Absent but optional, so the read returns false without raising the flag, and height keeps
    // its 0.
    EXPECT_FALSE(checker.GetFloat("height", height, false));
    EXPECT_FALSE(checker.CheckForErrors());
    EXPECT_EQ(width, 0.5f);
    EXPECT_EQ(height, 0.0f);

    // A null element behaves like one without attributes: an optional read just returns false, and
    // a required one also sets the flag.
    AttributeChecker none(nullptr);
    EXPECT_FALSE(none.GetString("id", id, false));
    EXPECT_FALSE(none.CheckForErrors());
    EXPECT_FALSE(none.GetString("id", id, true));
    EXPECT_TRUE(none.CheckForErrors());
}

}  // namespace
