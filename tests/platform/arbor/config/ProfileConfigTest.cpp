/*
 * Tests a profile configuration in memory and on disk. Init is given a document, either parsed
 * from text or made for a path, and profiles are then read by index or name, added and removed.
 * The file tests play through a first start, save it, and load the file again, whole or cut in
 * half. Init has to come before AddProfile, and Save brings the changes to the file.
 */
#include "platform/arbor/config/ProfileConfig.h"

#include "tests/support/ScratchDirectoryTest.h"
#include "tests/support/LogCapture.h"
#include "base/log/LogClock.h"
#include "platform/arbor/xml/XmlDocumentIO.h"
#include "platform/arbor/xml/XmlParser.h"
#include "platform/arbor/xml/XmlTools.h"

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using Wm3::Profile;
using Wm3::ProfileConfig;
using Wm3::String;
using Wm3::XmlTools;

// Turns a document into text through TinyXML's visitor, so that two separately loaded documents
// can be compared by content.
std::string Printed(const TiXmlDocument& document)
{
    TiXmlPrinter printer;
    document.Accept(&printer);
    return printer.CStr();
}

std::vector<std::string> ProfileNames(const ProfileConfig& config)
{
    std::vector<std::string> names;
    for (int i = 0; i < config.GetProfiles(); ++i)
        names.emplace_back(config.GetProfile(i)->GetId());
    return names;
}

std::unique_ptr<TiXmlDocument> Parse(const std::string& text)
{
    return Wm3::ParseXmlDocument(text.data(), text.size(), "ProfileConfig.xml");
}

// A derived configuration as the game makes one: its own profile kind, made
// through both creation operations, and a way to refuse one.
class CountingProfile : public Profile
{
public:
    using Profile::Profile;
};

class CountingProfileConfig : public ProfileConfig
{
public:
    // Raised after the refusal check, so refused profiles are not counted.
    int m_iMade = 0;
    bool m_bRefuse = false;

protected:
    // Loading and adding both go through Make, so one counter and one refusal switch cover the two
    // ways a profile comes to exist.
    Profile* LoadProfile(TiXmlElement* element, const String& name) override { return Make(element, name); }
    Profile* CreateProfile(TiXmlElement* element, const String& name) override { return Make(element, name); }

private:
    Profile* Make(TiXmlElement* element, const String& name)
    {
        if (m_bRefuse)
            return nullptr;
        ++m_iMade;
        return new CountingProfile(element, name);
    }
};

TEST(ProfileConfigTest, ProfilesKeepFileOrderAndEveryUsableNameOnce)
{
    CountingProfileConfig config;
    LogCapture log;
    ASSERT_TRUE(config.Init(Parse("<profileconfig active=\"B\">"
                                  "<profile name=\"A\"/><profile/><profile name=\"B\"/><profile name=\"A\"/>"
                                  "<profile name=\"J\xC3\xBCrg\"/><other name=\"C\"/>"
                                  "</profileconfig>")));
    // The nameless entry, the second "A" and the <other> element are left out. The UTF-8 bytes C3
    // BC come back as the single byte FC, so ids are held in a one-byte encoding and must not be
    // treated as UTF-8.
    EXPECT_EQ(ProfileNames(config), (std::vector<std::string>{"A", "B", "J\xFCrg"}));
    // Five profile elements are in the text, but the two unusable ones are dropped before a
    // profile is made for them.
    EXPECT_EQ(config.m_iMade, 3);
    EXPECT_TRUE(log.Contains("a profile named \"A\" is not used"));
    EXPECT_TRUE(log.Contains("a profile named \"\" is not used"));
    EXPECT_EQ(std::string(config.GetActive()), "B");
    // Shows that the configuration used the overridden creation method and not the one of the base
    // class.
    EXPECT_NE(dynamic_cast<CountingProfile*>(config.GetProfile("B")), nullptr);
    EXPECT_EQ(config.GetProfile("b"), nullptr);
    // Three profiles have the indexes 0 to 2, so 3 is the first one outside.
    EXPECT_EQ(config.GetProfile(3), nullptr);
    EXPECT_EQ(config.GetProfile(-1), nullptr);
    EXPECT_FALSE(ProfileConfig().Init(nullptr));
}

TEST(ProfileConfigTest, AddRemoveAndActiveWorkOnTheDocument)
{
    CountingProfileConfig config;
    ASSERT_TRUE(config.Init(Parse("<?xml version=\"1.0\"?><profileconfig/>")));
    config.SetActive("Spieler1");  // stored before the profile exists
    Profile* first = config.AddProfile("Spieler1");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(std::string(first->GetElement()->Attribute("name")), "Spieler1");
    EXPECT_EQ(config.AddProfile("Spieler1"), nullptr);
    EXPECT_EQ(config.AddProfile(""), nullptr);
    ASSERT_NE(config.AddProfile("Zweiter"), nullptr);

    // A refused creation must leave the list as it was, which the names below confirm.
    config.m_bRefuse = true;
    EXPECT_EQ(config.AddProfile("Dritter"), nullptr);
    EXPECT_EQ(ProfileNames(config), (std::vector<std::string>{"Spieler1", "Zweiter"}));

    EXPECT_TRUE(config.RemoveProfile("Spieler1"));
    EXPECT_FALSE(config.RemoveProfile("Spieler1"));
    EXPECT_EQ(ProfileNames(config), std::vector<std::string>{"Zweiter"});
    EXPECT_EQ(config.GetProfile("Spieler1"), nullptr);
    // Removing the active profile does not clear the active name, so it can name a profile that no
    // longer exists.
    EXPECT_EQ(std::string(config.GetActive()), "Spieler1");
    config.m_bRefuse = false;
    Profile* again = config.AddProfile("Spieler1");
    EXPECT_NE(again, nullptr);
    EXPECT_EQ(config.GetProfile("Spieler1"), again);
    // A profile added again goes to the end: "Zweiter" moved up to index 0 after the removal, so
    // the new one has index 1.
    EXPECT_EQ(config.GetProfile(1), again);
    // Without Init there is no document to add to, and the result is null.
    EXPECT_EQ(ProfileConfig().AddProfile("early"), nullptr);
}

class ProfileConfigFileTest : public ScratchDirectoryTest
{
protected:
    // What a first start does: the file is missing, so it is made, with one
    // active profile holding a few values.
    std::string SaveFirstStart() const
    {
        const std::string path = PathOf("ProfileConfig.xml");
        // Loading does not make the file; a missing one gives null, and the caller has to create
        // the document.
        EXPECT_EQ(Wm3::LoadWritableXmlDocument(path.c_str()), nullptr);
        ProfileConfig config;
        EXPECT_TRUE(config.Init(Wm3::CreateWritableXmlDocument(path.c_str())));
        config.SetActive("Spieler1");
        Profile* profile = config.AddProfile("Spieler1");
        // The value mixes a character beyond ASCII with ones that XML must escape, so both have to
        // survive the round trip.
        XmlTools::SetAttribute(profile->GetElement(), "player", "nickname", u"Rider \u00DF<&>");
        XmlTools::SetAttribute(profile->GetElement(), "sound", "global", 0.8);
        XmlTools::SetAttribute(config.AddProfile("J\xFCrgen")->GetElement(), "keyboard", "left", 270);
        EXPECT_TRUE(config.Save());
        return path;
    }
};

TEST_F(ProfileConfigFileTest, ASavedProfileFileIsOwnerOnlyAndReadsBackEqual)
{
    const std::string path = SaveFirstStart();
    struct stat status;
    ASSERT_EQ(::stat(path.c_str(), &status), 0);
    // The mask leaves the permission bits; 0600 lets the owner read and write and nobody else.
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    // A single name in the directory also shows that saving left no temporary file behind.
    EXPECT_EQ(ListNames(), std::vector<std::string>{"ProfileConfig.xml"});

    auto document = Wm3::LoadWritableXmlDocument(path.c_str());
    ASSERT_NE(document, nullptr);
    // Printed before the document is moved into the configuration, because the pointer is null
    // afterwards.
    const std::string printed = Printed(*document);
    ProfileConfig config;
    ASSERT_TRUE(config.Init(std::move(document)));
    EXPECT_EQ(ProfileNames(config), (std::vector<std::string>{"Spieler1", "J\xFCrgen"}));
    EXPECT_EQ(std::string(config.GetActive()), "Spieler1");
    std::u16string nickname;
    double global = 0.0;
    int left = 0;
    // The defaults passed here differ from the saved values, so an attribute that was not found
    // cannot pass the checks.
    XmlTools::GetAttribute(config.GetProfile(0)->GetElement(), "player", "nickname", nickname, u"");
    XmlTools::GetAttribute(config.GetProfile(0)->GetElement(), "sound", "global", global, 0.0);
    XmlTools::GetAttribute(config.GetProfile("J\xFCrgen")->GetElement(), "keyboard", "left", left, 0);
    EXPECT_EQ(nickname, u"Rider \u00DF<&>");
    // An exact comparison: the text written for 0.8 has to read back as the same double.
    EXPECT_EQ(global, 0.8);
    EXPECT_EQ(left, 270);

    // Saving what was read changes nothing.
    ASSERT_TRUE(config.Save());
    const auto again = Wm3::LoadWritableXmlDocument(path.c_str());
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(Printed(*again), printed);
}

TEST_F(ProfileConfigFileTest, AProfileFileCutOffMidFileIsKeptAsideAndAFreshOneMade)
{
    const std::string path = SaveFirstStart();
    const std::string complete = Read(path);
    // Half of the text lacks the closing root tag, so it cannot be well-formed XML.
    const std::string cut = complete.substr(0, complete.size() / 2);
    Write("ProfileConfig.xml", cut);

    // Makes the name of the kept file predictable. The first time, 07:08:09, is the one in the
    // suffix 20240506070809; the second, two hours later, would give 09.
    Wm3::FixLogClock({2024, 5, 6, 7, 8, 9}, {2024, 5, 6, 9, 8, 9});
    LogCapture log;
    auto document = Wm3::LoadWritableXmlDocument(path.c_str());
    EXPECT_EQ(document, nullptr);
    if (!document)
        document = Wm3::CreateWritableXmlDocument(path.c_str());
    // Released before the first ASSERT, which would leave the test on failure and keep the clock
    // fixed for later tests.
    Wm3::ReleaseLogClock();
    ASSERT_NE(document, nullptr);
    EXPECT_TRUE(log.Contains("ProfileConfig.xml could not be read as XML; it was kept as " + path +
                             ".bad-20240506070809"));

    ProfileConfig config;
    ASSERT_TRUE(config.Init(std::move(document)));
    EXPECT_EQ(config.GetProfiles(), 0);
    config.SetActive("Spieler1");
    config.AddProfile("Spieler1");
    ASSERT_TRUE(config.Save());

    EXPECT_EQ(ListNames(), (std::vector<std::string>{"ProfileConfig.xml", "ProfileConfig.xml.bad-20240506070809"}));
    // The damaged file has to be kept byte for byte, so that its content can still be recovered by
    // hand.
    EXPECT_EQ(Read(path + ".bad-20240506070809"), cut);
    EXPECT_NE(Read(path), cut);
    EXPECT_NE(Wm3::LoadWritableXmlDocument(path.c_str()), nullptr);
}

}  // namespace
