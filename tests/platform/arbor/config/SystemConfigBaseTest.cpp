/*
 * Tests a system configuration: an ordered list of attributes, each with options and a selected
 * text. The selection behaves as text, and its number is found by looking that text up among the
 * options, so a choice can outlast its options. Tests in memory never call Load or Save; the file
 * tests use both in a scratch directory.
 */
#include "platform/arbor/config/SystemConfigBase.h"

#include "tests/support/ScratchDirectoryTest.h"
#include "tests/support/LogCapture.h"
#include "platform/arbor/xml/XmlParser.h"

#include <sys/stat.h>

#include <string>
#include <vector>

namespace {

using Wm3::String;
using Wm3::SystemConfigBase;
using Wm3::TArray;

std::vector<std::string> Names(const TArray<String>& array)
{
    std::vector<std::string> names;
    for (int i = 0; i < array.GetQuantity(); ++i)
        names.emplace_back(array[i]);
    return names;
}

std::vector<std::string> OptionsOf(const SystemConfigBase& config, const char* attribute)
{
    TArray<String> options;
    config.GetOptions(attribute, options);
    return Names(options);
}

// Every attribute with its options and selection, for comparing two
// configurations.
std::vector<std::string> Everything(const SystemConfigBase& config)
{
    std::vector<std::string> lines;
    for (const std::string& name : Names(config.GetAllAttributes()))
    {
        // Builds lines such as "fullscreen=off:off|on|", so that order, selection and options all
        // take part in the comparison.
        std::string line = name + "=" + std::string(config.GetSelectedOptionString(name.c_str())) + ":";
        for (const std::string& option : OptionsOf(config, name.c_str()))
            line += option + "|";
        lines.push_back(line);
    }
    return lines;
}

// The positions matter too: selections by number below use 3 for "fullscreen", and 8 is the first
// number past the end.
const std::vector<std::string> DEFAULT_ORDER = {"resolution", "colordepth", "refresh", "fullscreen",
                                                "viewdist",   "effects",    "musicpath", "showagain"};

TEST(SystemConfigBaseTest, DefaultsGiveEveryReadValue)
{
    const SystemConfigBase config("unused.xml");
    EXPECT_EQ(Names(config.GetAllAttributes()), DEFAULT_ORDER);
    EXPECT_EQ(std::string(config.GetSelectedOptionString("resolution")), "1024 x 768");
    EXPECT_EQ(config.GetSelectedOptionInt("colordepth"), 32);
    EXPECT_EQ(config.GetSelectedOptionInt("refresh"), 60);
    EXPECT_EQ(std::string(config.GetSelectedOptionString("fullscreen")), "off");
    EXPECT_EQ(config.GetSelectedOptionInt("viewdist"), 1000);
    EXPECT_EQ(config.GetSelectedOptionInt("effects"), 2);
    EXPECT_EQ(config.GetSelectedOptionInt("musicpath"), -1);
    // The selected text "1024 x 768" begins with digits, but it is not a number as a whole and so
    // gives -1.
    EXPECT_EQ(config.GetSelectedOptionInt("resolution"), -1);
    // An unknown attribute gives the same -1 as a text that is no number, so a caller cannot tell
    // the two apart.
    EXPECT_EQ(config.GetSelectedOptionInt("unknown"), -1);
    EXPECT_EQ(config.GetSelectedOptionNr("unknown"), -1);
}

// The settings window clears and refills the rates of a new resolution, then
// looks the earlier choice up by its text.
TEST(SystemConfigBaseTest, ClearedOptionsKeepTheSelectedText)
{
    SystemConfigBase config("unused.xml");
    ASSERT_TRUE(config.ClearOptions("refresh"));
    config.AddOption("refresh", "60");
    config.AddOption("refresh", "75");
    // Selects "75", the second option; the cases below follow this text through new lists.
    ASSERT_TRUE(config.SetSelectedOptionNr("refresh", 1));

    struct Case
    {
        std::vector<const char*> rates;
        int selectedNr;
    };
    // "75" is not in an empty list or in {"60"}, so the number is -1 there; it is at 1 in {"60",
    // "75", "85"} and at 0 in {"75"}. The third case also shows that a miss does not drop the
    // text, since the fourth finds it again.
    const std::vector<Case> cases = {{{}, -1}, {{"60", "75", "85"}, 1}, {{"60"}, -1}, {{"75"}, 0}};
    for (const Case& c : cases)
    {
        ASSERT_TRUE(config.ClearOptions("refresh"));
        for (const char* rate : c.rates)
            config.AddOption("refresh", rate);
        EXPECT_EQ(config.GetSelectedOptionNr("refresh"), c.selectedNr);
        EXPECT_EQ(config.GetSelectedOptionInt("refresh"), 75);
    }
    EXPECT_FALSE(config.ClearOptions("unknown"));
}

TEST(SystemConfigBaseTest, SelectionsByNumberChangeNothingOutsideTheLists)
{
    struct Case
    {
        int attributeNr;
        int optionNr;
        bool changed;
        const char* fullscreen;
    };
    // The cases share one configuration and depend on their order: the first selects "on", the
    // four refused ones must leave it there, and the last returns to "off".
    const std::vector<Case> cases = {
        {3, 1, true, "on"}, {3, 2, false, "on"}, {3, -1, false, "on"}, {-1, 0, false, "on"},
        {8, 0, false, "on"}, {3, 0, true, "off"},
    };
    SystemConfigBase config("unused.xml");
    for (const Case& c : cases)
    {
        EXPECT_EQ(config.SetSelectedNrOptionNr(c.attributeNr, c.optionNr), c.changed)
            << c.attributeNr << "/" << c.optionNr;
        EXPECT_EQ(std::string(config.GetSelectedOptionString("fullscreen")), c.fullscreen);
    }
    EXPECT_FALSE(config.SetSelectedOptionNr("unknown", 0));
}

TEST(SystemConfigBaseTest, TextSelectionsAndNewOptionsMakeMissingAttributes)
{
    SystemConfigBase config("unused.xml");
    ASSERT_TRUE(config.ClearOptions("musicpath"));
    config.AddOption("musicpath", "/home/rider/Music");
    config.SetSelectedOptionString("musicpath", "/home/rider/Music");
    EXPECT_EQ(OptionsOf(config, "musicpath"), std::vector<std::string>{"/home/rider/Music"});
    EXPECT_EQ(config.GetSelectedOptionNr("musicpath"), 0);

    // Selecting a text makes the attribute but adds no option, which is why its number is -1
    // further down.
    config.SetSelectedOptionString("sound", "none");
    config.AddOption("plugin", "silent");
    std::vector<std::string> order = DEFAULT_ORDER;
    order.push_back("sound");
    order.push_back("plugin");
    EXPECT_EQ(Names(config.GetAllAttributes()), order);
    EXPECT_EQ(config.GetSelectedOptionNr("sound"), -1);
    // An attribute cannot have an empty name, so nothing is made and false is returned.
    EXPECT_FALSE(config.AddOption("", "x"));
}

class SystemConfigFileTest : public ScratchDirectoryTest
{
};

TEST_F(SystemConfigFileTest, ASavedConfigurationReadsBackEqualAndOwnerOnly)
{
    const std::string path = PathOf("SystemConfig.xml");
    SystemConfigBase config(path.c_str());
    // No file exists yet, so Load fails and the configuration goes on with what it has.
    EXPECT_FALSE(config.Load());
    config.ClearOptions("resolution");
    config.AddOption("resolution", "800 x 600");
    config.AddOption("resolution", "1920 x 1080");
    config.SetSelectedOptionNr("resolution", 1);
    config.SetSelectedOptionString("fullscreen", "on");
    // Has a one-byte character beyond ASCII, an ampersand and quotes, which must come back
    // unchanged from the file.
    config.AddOption("musicpath", "/home/m\xFCller/Musik & \"mehr\"");
    ASSERT_TRUE(config.Save());

    struct stat status;
    ASSERT_EQ(::stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    SystemConfigBase reloaded(path.c_str());
    ASSERT_TRUE(reloaded.Load());
    EXPECT_EQ(Everything(reloaded), Everything(config));

    config.ResetConfig();
    // A reset has to match a newly built configuration in full, including the options that were
    // cleared and the order of the attributes.
    EXPECT_EQ(Everything(config), Everything(SystemConfigBase("unused.xml")));
}

TEST_F(SystemConfigFileTest, LoadKeepsTheFileOrderAndAddsMissingDefaults)
{
    // Holds the irregular input Load must cope with: a repeated attribute, one without a name, an
    // option without a value, and selections without matching options.
    const std::string text =
        "<systemconfig>"
        "<attribute name=\"fullscreen\" selected=\"on\"><option value=\"off\"/><option value=\"on\"/></attribute>"
        "<attribute name=\"custom\"><option value=\"a\"/><option/></attribute>"
        "<attribute name=\"fullscreen\" selected=\"off\"/>"
        "<attribute selected=\"x\"/>"
        "<attribute name=\"resolution\" selected=\"640 x 480\"/>"
        "</systemconfig>";
    const auto document = Wm3::ParseXmlDocument(text.data(), text.size(), "SystemConfig.xml");
    ASSERT_NE(document, nullptr);
    SystemConfigBase config("unused.xml");
    LogCapture log;
    config.LoadFrom(document->RootElement());
    // The three usable attributes come first in file order; the six defaults missing from the text
    // follow in their default order.
    EXPECT_EQ(Names(config.GetAllAttributes()),
              (std::vector<std::string>{"fullscreen", "custom", "resolution", "colordepth", "refresh", "viewdist",
                                        "effects", "musicpath", "showagain"}));
    EXPECT_TRUE(log.Contains("an attribute named \"fullscreen\" is skipped"));
    // The first entry of a repeated attribute counts; the later one says "off" and is skipped.
    EXPECT_EQ(std::string(config.GetSelectedOptionString("fullscreen")), "on");
    EXPECT_EQ(OptionsOf(config, "custom"), std::vector<std::string>{"a"});
    EXPECT_EQ(std::string(config.GetSelectedOptionString("custom")), "");
    // A selection is kept even though its attribute lists no options, and the default options are
    // not filled in for it.
    EXPECT_EQ(std::string(config.GetSelectedOptionString("resolution")), "640 x 480");
    EXPECT_TRUE(OptionsOf(config, "resolution").empty());
    EXPECT_EQ(config.GetSelectedOptionInt("colordepth"), 32);
}

TEST_F(SystemConfigFileTest, AFileThatDoesNotParseIsKeptAsideAndTheDefaultsServe)
{
    // The text stops in the middle of an attribute, so the parser has to reject it.
    const std::string path = Write("SystemConfig.xml", "<systemconfig><attribute name=\"refresh\" selec");
    SystemConfigBase config(path.c_str());
    // Moves the value away from its default first, so the 60 below proves that a failed Load
    // brings the defaults back and does not merely leave things alone.
    config.SetSelectedOptionString("refresh", "85");
    EXPECT_FALSE(config.Load());
    EXPECT_EQ(config.GetSelectedOptionInt("refresh"), 60);
    const std::vector<std::string> names = ListNames();
    // One name means the damaged file was moved aside and not copied.
    ASSERT_EQ(names.size(), 1u);
    // rfind with position 0 matches at the start alone, so this is a prefix test; the rest of the
    // name depends on the time, as the clock is not fixed here.
    EXPECT_EQ(names[0].rfind("SystemConfig.xml.bad-", 0), 0u);
    ASSERT_TRUE(config.Save());
    // Saving makes a new file beside the kept one and must not replace it.
    EXPECT_EQ(ListNames().size(), 2u);
}

}  // namespace
