/*
 * Feeds ParseXmlDocument good, malformed and oversized text and checks that it returns a document
 * or null, and that a refusal logs its reason. Small builders make text of an exact depth,
 * attribute count or node count, so limits can be tried at the last accepted value and one past
 * it. The final test runs the parse on a thread with a small stack, to show that deep nesting does
 * not exhaust the caller's stack.
 */
#include "platform/arbor/xml/XmlParser.h"

#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>
#include <pthread.h>

#include <string>
#include <vector>

namespace {

using Wm3::MAX_XML_DEPTH;
using Wm3::ParseXmlDocument;

// Builds a balanced document of exactly this many levels: 2 gives "<a><a></a></a>", and 0 gives
// empty text.
std::string Nested(int depth)
{
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += "<a>";
    for (int i = 0; i < depth; ++i)
        text += "</a>";
    return text;
}

// Passes the length along with the data, so a NUL inside the text reaches the parser and does not
// cut the text short. The name "test.xml" is what the log lines are expected to start with.
std::unique_ptr<TiXmlDocument> Parse(const std::string& text)
{
    return ParseXmlDocument(text.data(), text.size(), "test.xml");
}

TEST(XmlParserTest, ReadsUtf8DocumentsWithOrWithoutDeclaration)
{
    // The three texts spell the same attribute value differently: raw UTF-8 bytes, a hexadecimal
    // plus a decimal character reference, and raw bytes after a byte order mark. They must all
    // come out as the same UTF-8 bytes.
    const std::vector<std::string> texts = {
        "<strings><string key=\"k\" de=\"F\xC3\xBC\xC3\x9F\"/><!-- \xF0\x9F\x9A\xB2 \xEF\xBF\xBD --></strings>",
        "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<strings><string key=\"k\" de=\"F&#xFC;&#223;\"/></strings>",
        "\xEF\xBB\xBF<strings>\n<!-- a comment -->\n<string key=\"k\" de=\"F\xC3\xBC\xC3\x9F\"/></strings>",
    };
    for (const std::string& text : texts)
    {
        const auto document = Parse(text);
        ASSERT_NE(document, nullptr) << text;
        const TiXmlElement* string = document->RootElement()->FirstChildElement("string");
        ASSERT_NE(string, nullptr) << text;
        EXPECT_STREQ(string->Attribute("de"), "F\xC3\xBC\xC3\x9F") << text;
    }
}

TEST(XmlParserTest, RefusesWhatIsNotOneWellFormedDocumentWithALogLine)
{
    struct Case
    {
        std::string text;
        const char* logged;
    };
    // Byte offsets count from 0, so in <a b="\xF0"/> the bad byte follows six good ones and is
    // byte 6. Line and column count from 1: the wrong end tag in the two-line row starts at column
    // 4. The NUL row gives its length of 8, as a plain literal would end at the NUL. The later
    // byte rows are an overlong form, a surrogate, a code point above U+10FFFF and a six-byte
    // sequence.
    const std::vector<Case> cases = {
        {"", "test.xml: not a valid XML document"},
        {"   \n", "test.xml: not a valid XML document"},
        {"<?xml version=\"1.0\"?>", "no root element"},
        {"<profileconfig><profile name=\"a\">", "not a valid XML document"},
        {"<a>\n<b></a>", "at line 2, column 4"},
        {"<a b=\"1\" b=\"2\"/>", "not a valid XML document"},
        {std::string("<a>\0</a>", 8), "a NUL byte"},
        {"<a b=\"\xF0\"/>", "not UTF-8 at byte 6"},
        {"<a>\xF0", "not UTF-8 at byte 3"},
        {"<a b=\"\xEB&#xFC;\"/>", "not UTF-8 at byte 6"},
        {"<a>\xC0\x80</a>", "not UTF-8 at byte 3"},
        {"<a>\xED\xA0\x80</a>", "not UTF-8 at byte 3"},
        {"<a>\xF4\x90\x80\x80</a>", "not UTF-8 at byte 3"},
        {"<a>\xFC\x80\x80\x80\x80\x80</a>", "not UTF-8 at byte 3"},
        {Nested(MAX_XML_DEPTH + 1), "nested deeper than 256 levels"},
    };
    for (const Case& c : cases)
    {
        LogCapture log;
        EXPECT_EQ(Parse(c.text), nullptr) << c.text;
        EXPECT_TRUE(log.Contains(c.logged)) << c.text;
    }
}

// The quoted value holds an equals sign on purpose. Counting bare "=" characters would find 128 in
// an element with 64 attributes and wrongly refuse it.
std::string WithAttributes(int count)
{
    std::string text = "<a";
    for (int i = 0; i < count; ++i)
        text += " b" + std::to_string(i) + "='x=y'";
    return text + "/>";
}

// Counts the root and the closing comment as nodes, so the loop adds count - 2 elements: for 65536
// that is 65534 plus the two. Needs a count of at least 2, since smaller ones still give two
// nodes.
std::string WithElements(size_t count)
{
    std::string text = "<r>";
    for (size_t i = 1; i + 1 < count; ++i)
        text += "<e/>";
    return text + "<!-- one node more --></r>";
}

// Each limit is taken whole and refused one past it, with a line naming it.
TEST(XmlParserTest, DocumentsAreReadUpToTheLimitsAndRefusedPastThemWithALogLine)
{
    // The 7 is the length of "<a>" and "</a>" together, so the text is exactly MAX_XML_BYTES long.
    // One more space then makes 8388609 bytes.
    std::string largest = "<a>" + std::string(Wm3::MAX_XML_BYTES - 7, ' ') + "</a>";
    struct Case
    {
        std::string text;
        const char* logged;  // null: accepted
    };
    const std::vector<Case> cases = {
        {largest, nullptr},
        {largest + " ", "8388609 bytes, more than the 8388608 bytes a document may have"},
        {WithAttributes(Wm3::MAX_XML_ATTRIBUTES), nullptr},
        {WithAttributes(Wm3::MAX_XML_ATTRIBUTES + 1), "an element has more than the 64 attributes"},
        {WithElements(Wm3::MAX_XML_NODES), nullptr},
        {WithElements(Wm3::MAX_XML_NODES + 1), "more than the 65536 elements and other nodes"},
    };
    for (const Case& c : cases)
    {
        // Cut to 40 characters, as a failure would otherwise print megabytes of text.
        SCOPED_TRACE(c.text.substr(0, 40));
        LogCapture log;
        const auto document = Parse(c.text);
        // A document must come back exactly when the row names no log text.
        EXPECT_EQ(document == nullptr, c.logged != nullptr);
        if (c.logged)
        {
            EXPECT_TRUE(log.Contains(std::string("test.xml: not read (") + c.logged));
        }
    }
}

// Guards the accepting side of the depth limit; the table of refused texts holds the case one
// level deeper.
TEST(XmlParserTest, AcceptsTheDeepestAllowedNesting)
{
    const auto document = Parse(Nested(MAX_XML_DEPTH));
    ASSERT_NE(document, nullptr);
    EXPECT_STREQ(document->RootElement()->Value(), "a");
}

TEST(XmlParserTest, DeeplyNestedTextIsRefusedBeforeParsing)
{
    const std::string nested = Nested(200000);
    // The second text is cut at 700000 of 1400000 characters: the 200000 start tags and 25000 of
    // the end tags remain. It is unclosed as well as too deep, and the depth is what must be
    // reported.
    for (const std::string& text : {nested, nested.substr(0, nested.size() / 2)})
    {
        LogCapture log;
        EXPECT_EQ(Parse(text), nullptr);
        EXPECT_TRUE(log.Contains("nested deeper than 256 levels"));
    }
}

// Text whose nesting only the parser sees: "&#x</a>x;" reads as one character
// reference that swallows the end tag, so each "<a>" nests in the one before.
std::string HiddenNesting(int depth)
{
    std::string text = "<r>";
    // A scan that just matches tags sees each "<a>" closed at once and never counts more than two
    // levels, while the parser goes one deeper on every round.
    for (int i = 0; i < depth; ++i)
        text += "<a>&#x</a>x;";
    // These end tags close the levels the parser really opened, so the text is refused for its
    // depth and not for being unclosed.
    for (int i = 0; i < depth; ++i)
        text += "</a>";
    return text + "</r>";
}

// Has the signature pthread_create needs. The argument points to a bool owned by the starting
// thread, which must stay alive until this thread is joined.
void* ParseHiddenNesting(void* result)
{
    *static_cast<bool*>(result) = Parse(HiddenNesting(3000)) == nullptr;
    return nullptr;
}

// The parse does not use the caller's stack, which here is far smaller than
// 3000 levels of the parser need.
TEST(XmlParserTest, NestingHiddenFromTheFirstCheckIsParsedAsideAndRefused)
{
    // Created on the test's own thread, yet it must also catch the line logged by the parse
    // started from the other one.
    LogCapture log;
    pthread_attr_t attributes;
    ASSERT_EQ(pthread_attr_init(&attributes), 0);
    ASSERT_EQ(pthread_attr_setstacksize(&attributes, 256 * 1024), 0);
    pthread_t thread;
    // Starts as false, so the test fails if the thread never stores its result.
    bool refused = false;
    ASSERT_EQ(pthread_create(&thread, &attributes, ParseHiddenNesting, &refused), 0);
    // The join must come before reading the flag and the log, and before the flag goes out of
    // scope, because the other thread writes to it.
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attributes);
    EXPECT_TRUE(refused);
    EXPECT_TRUE(log.Contains("nested deeper than 256 levels"));
}

}  // namespace
