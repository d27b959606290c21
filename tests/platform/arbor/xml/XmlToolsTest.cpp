/*
 * Exercises the element lookup, id listing, typed attribute access and removal helpers on one
 * small profile. The fixture parses that profile anew for each test, so tests that change the tree
 * do not affect the others. Within a test the table rows share one tree and run in order, which
 * the setter and removal tests rely on. Text inside the tree is UTF-8, while String values on the
 * caller's side use one byte per character, and the tests check the conversion in both directions.
 */
#include "platform/arbor/xml/XmlTools.h"

#include "tests/support/LogCapture.h"
#include "platform/arbor/xml/XmlParser.h"

#include <gtest/gtest.h>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

using Wm3::String;
using Wm3::TArray;
using Wm3::XmlTools;

// Holds the awkward cases on purpose: ids "01" and "1" that are the same number but different
// text, a stat with no id, ids that are not numbers, and training races out of numeric order.
const char* const PROFILE =
    "<profile>"
    "<player nickname=\"M\xC3\xBCller\" registered=\"1\" tt=\"1234.75\" neg=\"-3.9\" big=\"3000000000\""
    " bad=\"12abc\" exp=\"1e3\" nan=\"nan\" vol=\"0.25\" blank=\" 5\" />"
    "<stats>"
    "<stat id=\"0\" Time=\"5\"/><stat id=\"01\" Time=\"7\"/><stat id=\"1\" Time=\"9\"/>"
    "<stat Time=\"11\"/><stat id=\"x\"/><stat id=\"-4\" Time=\"13\"/><stat id=\"B\xC3\xA4ume\" Time=\"15\"/>"
    "</stats>"
    "<trainingraces><trainingrace id=\"2\" racedata=\"B\"/><trainingrace id=\"1\" racedata=\"A\"/></trainingraces>"
    "</profile>";

// Parses the profile before each test and stops that test if the parse fails, so test bodies can
// use the root without checking it.
class XmlToolsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pkDocument = Wm3::ParseXmlDocument(PROFILE, std::char_traits<char>::length(PROFILE), "profile");
        ASSERT_NE(m_pkDocument, nullptr);
        m_pkRoot = m_pkDocument->RootElement();
    }

    std::unique_ptr<TiXmlDocument> m_pkDocument;
    // Points into the tree owned by m_pkDocument and is valid only as long as that document lives.
    TiXmlElement* m_pkRoot = nullptr;
};

// Copies the array into a vector, so that it can be compared with == and printed by a failed
// expectation. An empty array gives an empty range.
template <class T>
std::vector<T> ToVector(const TArray<T>& array)
{
    return std::vector<T>(array.GetArray(), array.GetArray() + array.GetQuantity());
}

TEST_F(XmlToolsTest, GetElementComparesIdsAsText)
{
    struct Case
    {
        const char* id;
        const char* time;  // null: no element
    };
    // "1" and "01" find different elements, as no number is parsed. A null or empty id takes the
    // first stat, which has Time 5. Ids are given in the one-byte encoding, so "B\xE4ume" matches
    // the UTF-8 id in the file and the UTF-8 spelling does not.
    const std::vector<Case> cases = {
        {"1", "9"},    {"01", "7"},      {nullptr, "5"},          {"", "5"},           {"-4", "13"},
        {"2", nullptr}, {" 1", nullptr}, {"B\xE4ume", "15"}, {"B\xC3\xA4ume", nullptr},
    };
    for (const Case& c : cases)
    {
        // Each pair is one step down from the root, an element name and the id it must have.
        const TiXmlElement* stat = XmlTools::GetElement(m_pkRoot, {{"stats", nullptr}, {"stat", c.id}});
        if (c.time)
        {
            // The id may be null here and must not be streamed as it is. The rows that expect no
            // element all have an id.
            ASSERT_NE(stat, nullptr) << (c.id ? c.id : "null");
            EXPECT_STREQ(stat->Attribute("Time"), c.time);
        }
        else
        {
            EXPECT_EQ(stat, nullptr) << c.id;
        }
    }
    // An id on an outer step counts too: the stats element has none, so asking for "0" fails even
    // though a stat with id "0" lies inside.
    EXPECT_EQ(XmlTools::GetElement(m_pkRoot, {{"stats", "0"}, {"stat", "0"}}), nullptr);
    EXPECT_EQ(XmlTools::GetElement(m_pkRoot, {{"missing", nullptr}, {"stat", "0"}}), nullptr);
    EXPECT_EQ(XmlTools::GetElement(nullptr, "stats"), nullptr);
    EXPECT_NE(XmlTools::GetElement(m_pkRoot, "trainingraces"), nullptr);
}

TEST_F(XmlToolsTest, GetIdsKeepsFileOrderAndSkipsIdsThatCannotBeLookedUp)
{
    TArray<int> ids;
    LogCapture log;
    XmlTools::GetIds(XmlTools::GetElement(m_pkRoot, "stats"), "stat", ids);
    // "01" reads as 1, but looking up "1" as text would find another element, so it is left out.
    // The same goes for "x" and the name, which are not integers, and for the stat without an id.
    EXPECT_EQ(ToVector(ids), (std::vector<int>{0, 1, -4}));
    EXPECT_TRUE(log.Contains("<stat id=\"01\"> skipped"));
    EXPECT_TRUE(log.Contains("<stat id=\"x\"> skipped"));

    // Reuses the filled array to show that old entries are replaced, not added to.
    XmlTools::GetIds(XmlTools::GetElement(m_pkRoot, "trainingraces"), "trainingrace", ids);
    EXPECT_EQ(ToVector(ids), (std::vector<int>{2, 1}));

    TArray<String> textIds;
    XmlTools::GetIds(XmlTools::GetElement(m_pkRoot, "stats"), "stat", textIds);
    // As text, each id that is present can be looked up again, so "01" and "x" stay and only the
    // stat without an id is missing.
    const std::vector<String> expected = {"0", "01", "1", "x", "-4", "B\xE4ume"};
    EXPECT_EQ(ToVector(textIds), expected);

    // The array still holds two ids here, so an empty result shows that a null parent clears it.
    XmlTools::GetIds(nullptr, "stat", ids);
    EXPECT_EQ(ids.GetQuantity(), 0);
}

TEST_F(XmlToolsTest, IntAndDoubleReadersFallBackToTheDefault)
{
    struct Case
    {
        const char* child;
        const char* attribute;
        bool intRead;
        int intValue;
        bool doubleRead;
        double doubleValue;
    };
    // The int reader takes the integer part, so "1234.75" gives 1234 and "-3.9" gives -3.
    // "3000000000" is too large for an int but fine as a double, and "1e3" is a number only to the
    // double reader. The last two rows lack the attribute and the whole child element.
    const std::vector<Case> cases = {
        {"player", "registered", true, 1, true, 1.0},
        {"player", "tt", true, 1234, true, 1234.75},
        {"player", "neg", true, -3, true, -3.9},
        {"player", "vol", true, 0, true, 0.25},
        {"player", "big", false, 42, true, 3e9},
        {"player", "exp", false, 42, true, 1000.0},
        {"player", "bad", false, 42, false, 4.5},
        {"player", "nan", false, 42, false, 4.5},
        {"player", "blank", false, 42, false, 4.5},
        {"player", "missing", false, 42, false, 4.5},
        {"sound", "global", false, 42, false, 4.5},
    };
    for (const Case& c : cases)
    {
        // The starting values differ from the defaults 42 and 4.5, so a failed read has to store
        // the default to pass.
        int intValue = 0;
        double doubleValue = 0.0;
        EXPECT_EQ(XmlTools::GetAttribute(m_pkRoot, c.child, c.attribute, intValue, 42), c.intRead) << c.attribute;
        EXPECT_EQ(intValue, c.intValue) << c.attribute;
        EXPECT_EQ(XmlTools::GetAttribute(m_pkRoot, c.child, c.attribute, doubleValue, 4.5), c.doubleRead)
            << c.attribute;
        EXPECT_EQ(doubleValue, c.doubleValue) << c.attribute;
    }
    int value = 0;
    EXPECT_FALSE(XmlTools::GetAttribute(nullptr, "player", "registered", value, 7));
    EXPECT_EQ(value, 7);
}

TEST_F(XmlToolsTest, TextReadersConvertFromUtf8)
{
    String narrow;
    std::u16string wide;
    // The same two UTF-8 bytes for the umlaut become one byte in a String and one UTF-16 unit in
    // the wide string.
    EXPECT_TRUE(XmlTools::GetAttribute(m_pkRoot, "player", "nickname", narrow, "none"));
    EXPECT_EQ(std::string(narrow), "M\xFCller");
    EXPECT_TRUE(XmlTools::GetAttribute(m_pkRoot, "player", "nickname", wide, u"none"));
    EXPECT_EQ(wide, u"M\u00FCller");
    EXPECT_FALSE(XmlTools::GetAttribute(m_pkRoot, "player", "password", narrow, "none"));
    EXPECT_EQ(std::string(narrow), "none");
    EXPECT_FALSE(XmlTools::GetAttribute(m_pkRoot, "selected", "ghostparameter", wide, u""));
    EXPECT_EQ(wide, u"");
}

TEST_F(XmlToolsTest, SettersWriteTheTextAndMakeTheChildOnce)
{
    struct Case
    {
        const char* attribute;
        std::function<bool(TiXmlElement*)> set;
        bool result;
        const char* stored;  // null: not written
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // False does not always mean that nothing was stored. A character that cannot be converted,
    // such as byte 0x80 or half a surrogate pair, is written as "?" and reported as false. NaN and
    // an empty attribute name leave no attribute behind.
    const std::vector<Case> cases = {
        {"left", [](TiXmlElement* e) { return XmlTools::SetAttribute(e, "keyboard", "left", 270); }, true, "270"},
        {"global", [](TiXmlElement* e) { return XmlTools::SetAttribute(e, "keyboard", "global", 0.8); }, true, "0.8"},
        {"tt", [&](TiXmlElement* e) { return XmlTools::SetAttribute(e, "keyboard", "tt", nan); }, false, nullptr},
        {"name", [](TiXmlElement* e) { return XmlTools::SetAttribute(e, "keyboard", "name", "M\xFCller"); }, true,
         "M\xC3\xBCller"},
        {"raw", [](TiXmlElement* e) { return XmlTools::SetAttribute(e, "keyboard", "raw", "bad\x80"); }, false,
         "bad?"},
        {"wide", [](TiXmlElement* e) { return XmlTools::SetAttribute(e, "keyboard", "wide", u"\u263A"); }, true,
         "\xE2\x98\xBA"},
        {"half", [](TiXmlElement* e) { return XmlTools::SetAttribute(e, "keyboard", "half", u"a\xD800"); }, false,
         "a?"},
        {"", [](TiXmlElement* e) { return XmlTools::SetAttribute(e, "keyboard", "", 1); }, false, nullptr},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.set(m_pkRoot), c.result) << c.attribute;
        // Looked up again in each round, because the first setter has to create the element and
        // the later ones have to find it.
        const TiXmlElement* keyboard = m_pkRoot->FirstChildElement("keyboard");
        ASSERT_NE(keyboard, nullptr);
        const char* stored = keyboard->Attribute(c.attribute);
        if (c.stored)
            EXPECT_STREQ(stored, c.stored) << c.attribute;
        else
            EXPECT_EQ(stored, nullptr) << c.attribute;
    }
    int keyboards = 0;
    for (const TiXmlElement* e = m_pkRoot->FirstChildElement("keyboard"); e; e = e->NextSiblingElement("keyboard"))
        ++keyboards;
    EXPECT_EQ(keyboards, 1);
    // The new element goes behind the existing children, so the order of the profile is kept.
    EXPECT_EQ(m_pkRoot->LastChild()->ValueStr(), "keyboard");

    EXPECT_TRUE(XmlTools::SetAttribute(m_pkRoot, "player", "registered", 0));
    // Neither -1 nor the default 5 is the expected value, so 0 can come only from the attribute
    // just overwritten.
    int registered = -1;
    XmlTools::GetAttribute(m_pkRoot, "player", "registered", registered, 5);
    EXPECT_EQ(registered, 0);
    EXPECT_FALSE(XmlTools::SetAttribute(nullptr, "player", "registered", 1));
}

// Despite the name of the helper, a whole item element is taken out of its section, not a single
// attribute.
TEST_F(XmlToolsTest, RemoveAttributeRemovesTheItemElementWithThatId)
{
    struct Case
    {
        const char* section;
        const char* id;
        bool removed;
        std::vector<int> left;
    };
    // Rows build on each other: the first removes id 1, so repeating it must fail. "02" does not
    // match "2" because ids are compared as text, and the stats section has no trainingrace child
    // to remove.
    const std::vector<Case> cases = {
        {"trainingraces", "1", true, {2}},
        {"trainingraces", "1", false, {2}},
        {"trainingraces", "02", false, {2}},
        {"stats", "2", false, {2}},
        {"trainingraces", "2", true, {}},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(XmlTools::RemoveAttribute(m_pkRoot, c.section, "trainingrace", c.id), c.removed) << c.id;
        TArray<int> ids;
        XmlTools::GetIds(XmlTools::GetElement(m_pkRoot, "trainingraces"), "trainingrace", ids);
        EXPECT_EQ(ToVector(ids), c.left) << c.id;
    }
    EXPECT_FALSE(XmlTools::RemoveAttribute(nullptr, "trainingraces", "trainingrace", "1"));
}

}  // namespace
