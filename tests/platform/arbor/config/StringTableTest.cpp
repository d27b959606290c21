/*
 * Checks how a string table built from XML chooses a text. The entries differ in language, edition
 * and section, and the cases look them up on one table while its default language and edition
 * change. Entries that cannot be used are reported while the table is built, not at lookup.
 */
#include "platform/arbor/config/StringTable.h"

#include "tests/support/LogCapture.h"
#include "platform/arbor/xml/XmlParser.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Wm3::StringTable;

const char* const STRINGS =
    "<strings fallback=\"en\">"
    "<string key=\"startup_title\" en=\"Settings\" de=\"Einstellungen\"/>"
    "<string key=\"startup_title\" edition=\"2\" de=\"Einstellungen (Demo)\"/>"
    "<string key=\"startup_title\" edition=\"2\" de=\"second entry, skipped\"/>"
    "<string key=\"only_en\" en=\"English only\"/>"
    "<string key=\"title\" en=\"Top title\"/>"
    "<string en=\"no key, skipped\"/>"
    "<section name=\"profiledelete\">"
    "<string key=\"title\" de=\"Profil l&#xF6;schen &#x263A;\"/>"
    "</section>"
    "</strings>";

TEST(StringTableTest, LookupsPreferLanguageThenEditionThenSection)
{
    struct Case
    {
        const char* language;
        const char* edition;
        const char* key;
        const char* section;
        bool found;
        std::u16string text;
    };
    // A text in the wanted language wins over a closer edition or section. For "en" in edition 2
    // the edition's own entry has German only, so the general one gives "Settings"; "title" in
    // "profiledelete" falls back to the top level in the same way. A language found nowhere, such
    // as "fr", uses the fallback "en".
    const std::vector<Case> cases = {
        {"de", "1", "startup_title", nullptr, true, u"Einstellungen"},
        {"de", "2", "startup_title", nullptr, true, u"Einstellungen (Demo)"},
        {"en", "2", "startup_title", nullptr, true, u"Settings"},
        {"fr", "1", "startup_title", nullptr, true, u"Settings"},
        {"de", "1", "only_en", nullptr, true, u"English only"},
        {"de", "1", "title", "profiledelete", true, u"Profil l\u00F6schen \u263A"},
        {"en", "1", "title", "profiledelete", true, u"Top title"},
        {"de", "1", "title", "othermenu", true, u"Top title"},
        {"de", "1", "title", "", true, u"Top title"},
        {"de", "1", "missing", nullptr, false, u""},
        {"de", "1", "Startup_Title", nullptr, false, u""},
    };
    const auto document = Wm3::ParseXmlDocument(STRINGS, std::char_traits<char>::length(STRINGS), "strings.xml");
    ASSERT_NE(document, nullptr);
    // Has to exist before the table, because the skipped entries are logged by the constructor.
    LogCapture log;
    StringTable table(document->RootElement());
    EXPECT_TRUE(log.Contains("a second \"startup_title\" for edition \"2\""));
    EXPECT_TRUE(log.Contains("a <string> without a key"));
    for (const Case& c : cases)
    {
        // The same table serves all cases, so a lookup must follow the current defaults and keep
        // nothing from earlier ones.
        table.SetDefaultLanguage(c.language);
        table.SetDefaultEdition(c.edition);
        // Filled beforehand so that a failed lookup is seen to empty it.
        std::u16string text = u"stale";
        EXPECT_EQ(table.GetText(c.key, c.section, text), c.found) << c.key << " " << c.language;
        EXPECT_EQ(text, c.text) << c.key << " " << c.language;
    }
}

TEST(StringTableTest, ATableWithoutDocumentHasNoTexts)
{
    StringTable table(nullptr);
    table.SetDefaultLanguage("de");
    std::u16string text = u"stale";
    EXPECT_FALSE(table.GetText("startup_title", text));
    EXPECT_EQ(text, u"");
}

}  // namespace
