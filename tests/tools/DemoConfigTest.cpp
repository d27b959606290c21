/*
 * Checks that the data files of the installed demo agree with each other. The app config is read
 * through its getters, and the textures, scenes and maps it names are looked up among the
 * installed files. The string table is then queried in English and German, first for a fixed list
 * of keys and then for the keys gathered from the GUI document. Both string tests switch off the
 * fallback language before building the table, then copy that table for each language.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/arbor/config/StringTable.h"
#include "platform/arbor/mode/ObjectFile.h"
#include "platform/arbor/xml/XmlDocumentIO.h"
#include "tests/tools/DemoInstallation.h"

namespace {

TEST(DemoConfig, AppConfigOffersTwoEditionsWithTheirAdsAndEveryTrackWithItsFiles)
{
    struct Edition
    {
        int m_iId;
        const char* m_acName;
        bool m_bOnline;
    };
    for (const Edition& rkEdition : {Edition{1, "full", true}, Edition{2, "demo", false}})
    {
        SCOPED_TRACE(rkEdition.m_acName);
        const std::unique_ptr<BxAppConfig> pkConfig = LoadDemoAppConfig(rkEdition.m_iId);
        Wm3::String kName;
        // Starts as the opposite of the expected value, so a GetEdition that leaves it unwritten
        // fails: for "full" it begins as false and must come back true.
        bool bOnline = !rkEdition.m_bOnline;
        ASSERT_TRUE(pkConfig->GetEdition(kName, bOnline));
        EXPECT_EQ(kName, rkEdition.m_acName);
        EXPECT_EQ(bOnline, rkEdition.m_bOnline);
        // Every ad has its group and a rectangle of the same id.
        const Wm3::TArray<int> kAds = pkConfig->GetAdIds();
        // Without this check an empty ad list would pass, because the loop below would not run.
        EXPECT_GT(kAds.GetQuantity(), 0);
        for (int i = 0; i < kAds.GetQuantity(); ++i)
        {
            int iGroup = 0;
            Wm3::String kTexture;
            float afCorner[4];
            EXPECT_TRUE(pkConfig->GetAdGroup(kAds[i], iGroup));
            // Asserted rather than expected, because the next check uses the texture name filled
            // in here. The corners are only received, and their values are not examined.
            ASSERT_TRUE(pkConfig->GetAdRect(kAds[i], kTexture, afCorner[0], afCorner[1], afCorner[2], afCorner[3]));
            EXPECT_TRUE(GetInstalledFiles().FileExists(kTexture)) << static_cast<const char*>(kTexture);
        }
        EXPECT_NE(pkConfig->GetTextureReplacements(), nullptr);
        EXPECT_NE(pkConfig->GetUvReplacements(), nullptr);
    }

    const std::unique_ptr<BxAppConfig> pkConfig = LoadDemoAppConfig();
    const Wm3::TArray<int> kTracks = pkConfig->GetTrackIds();
    ASSERT_GE(kTracks.GetQuantity(), 2);
    for (int t = 0; t < kTracks.GetQuantity(); ++t)
    {
        Wm3::String kName, kSkybox;
        int iStart = 0;
        Wm3::TArray<int> kCheckpoints(0, 1);
        ASSERT_TRUE(pkConfig->GetTrack(kTracks[t], kName, kSkybox, iStart, kCheckpoints));
        // The trace can only be set once GetTrack has filled in the name; it then marks failures
        // in the ecosystem loop as well.
        SCOPED_TRACE(static_cast<const char*>(kName));
        // A track's name is also its folder name under both scene and textures. For a track called
        // "a" the first path is scene/a/scene_soup.wmof and the last is textures/a/trackarea.png.
        // The skybox instead comes as an object name, which GetObjectFileName turns into a file
        // name.
        for (const std::string& rkFile : {std::string("scene/") + static_cast<const char*>(kName) + "/scene_soup.wmof",
                                          std::string("scene/") + static_cast<const char*>(kName) + "/scene_cam.wmof",
                                          std::string(Wm3::GetObjectFileName(kSkybox)),
                                          std::string("textures/") + static_cast<const char*>(kName) + "/trackarea.png"})
            EXPECT_TRUE(GetInstalledFiles().FileExists(rkFile.c_str())) << rkFile;
        const Wm3::TArray<Wm3::String> kSystems = pkConfig->GetEcoSystemIds(kTracks[t]);
        ASSERT_GT(kSystems.GetQuantity(), 0);
        for (int s = 0; s < kSystems.GetQuantity(); ++s)
        {
            Wm3::String kType, kModel, kMap, kMapMesh;
            int iMin = 0, iMax = 0, iInsert = 0;
            float fArea = 0.0f;
            ASSERT_TRUE(pkConfig->GetEcoSystem(kTracks[t], kSystems[s], kType, iMin, iMax, fArea, kModel, kMap, kMapMesh,
                                               iInsert));
            // The model is an object name and needs converting to a file name, while the map is
            // already a path and is looked up as it stands.
            EXPECT_TRUE(GetInstalledFiles().FileExists(Wm3::GetObjectFileName(kModel)));
            EXPECT_TRUE(GetInstalledFiles().FileExists(kMap));
            Wm3::TArray<TiXmlElement*> kGroups(0, 1);
            EXPECT_TRUE(pkConfig->GetEcoSystemGroups(kTracks[t], kSystems[s], kGroups));
            EXPECT_GT(kGroups.GetQuantity(), 0);
        }
    }
}

TEST(DemoConfig, StringsHoldTheGamesTextsInEnglishAndGerman)
{
    std::unique_ptr<TiXmlDocument> pkDocument = Wm3::LoadXmlDocument("strings.xml", GetInstalledFiles());
    ASSERT_NE(pkDocument, nullptr);
    // Without a fallback language a missing German text is not covered by
    // the English one.
    pkDocument->RootElement()->SetAttribute("fallback", "none");
    // Built only after the fallback attribute has been changed, because the constructor works from
    // this root element.
    const Wm3::StringTable kTable(pkDocument->RootElement());
    struct Key
    {
        const char* m_acKey;
        const char* m_acSection;
    };
    // A null section looks the key up outside any section. Short keys such as "play" and "title"
    // are paired with the section they belong to.
    std::vector<Key> kKeys{
        {"message_network_error", nullptr}, {"message_network_retry", nullptr}, {"hint_music", nullptr},
        {"message_passed_timeout", nullptr}, {"dialog_loser", nullptr}, {"message_hitkey_finish", nullptr},
        {"message_newgame", nullptr}, {"message_sendgame", nullptr}, {"message_getghost", nullptr},
        {"message_noemptyfields", nullptr}, {"message_profileexists", nullptr}, {"message_hitkey_escape", nullptr},
        {"message_track_unavailable", nullptr}, {"message_updater", nullptr}, {"message_startqualifying", nullptr},
        {"message_starttournament", nullptr}, {"message_register", nullptr}, {"message_register_ok", nullptr},
        {"message_register_country", nullptr}, {"message_bad_email", nullptr}, {"message_bad_sex", nullptr},
        {"message_password_confirm_missmatch", nullptr}, {"help_page0", nullptr}, {"help_page2", nullptr},
        {"country1", nullptr}, {"startup_title", nullptr}, {"startup_button_ok", nullptr},
        {"startup_effects_3", nullptr}, {"startup_fullscreen_on", nullptr}, {"timed_out", "online"},
        {"play", "replay"}, {"pause", "replay"}, {"mode0", "getghost"}, {"mode5", "getghost"},
        {"mode3", "getghost_help"}, {"active", "profilesmenu"}, {"title", "profiledelete"},
    };
    for (const char* acLanguage : {"en", "de"})
    {
        // Each language works on its own copy, so the settings made for "en" do not carry over to
        // "de".
        Wm3::StringTable kLanguage = kTable;
        kLanguage.SetDefaultLanguage(acLanguage);
        kLanguage.SetDefaultEdition("1");
        for (const Key& rkKey : kKeys)
        {
            // Declared inside the loop, so text from an earlier key cannot make a later, empty one
            // pass.
            std::u16string kText;
            EXPECT_TRUE(kLanguage.GetText(rkKey.m_acKey, rkKey.m_acSection, kText) && !kText.empty())
                << acLanguage << " " << rkKey.m_acKey;
        }
    }
}

}  // namespace

namespace {

// Walks siblings in the loop and children by recursion, so the depth of calls follows the nesting
// of the document. A null element ends the walk, which covers elements without children. Keys come
// in document order with duplicates kept: an element with text "x", its child with "y" and its
// next sibling with "z" give x, y, z.
void CollectTextKeys(const TiXmlElement* pkElement, std::vector<std::string>& rkKeys)
{
    for (; pkElement; pkElement = pkElement->NextSiblingElement())
    {
        if (const char* acKey = pkElement->Attribute("text"))
            rkKeys.emplace_back(acKey);
        CollectTextKeys(pkElement->FirstChildElement(), rkKeys);
    }
}

TEST(DemoConfig, EveryGuiTextKeyHasItsTextsInEnglishAndGerman)
{
    std::unique_ptr<TiXmlDocument> pkGui = Wm3::LoadXmlDocument("gui/gui.xml", GetInstalledFiles());
    ASSERT_NE(pkGui, nullptr);
    EXPECT_TRUE(GetInstalledFiles().FileExists("fonts/DejaVuSans.ttf"));
    std::unique_ptr<TiXmlDocument> pkStrings = Wm3::LoadXmlDocument("strings.xml", GetInstalledFiles());
    ASSERT_NE(pkStrings, nullptr);
    pkStrings->RootElement()->SetAttribute("fallback", "none");
    const Wm3::StringTable kTable(pkStrings->RootElement());
    std::vector<std::string> kKeys;
    // Starts at the root's first child, so a text attribute on the root itself is not collected.
    CollectTextKeys(pkGui->RootElement()->FirstChildElement(), kKeys);
    // The slots the game fills at run time with SetString or SetTranslation.
    const std::vector<std::string> kSetAtRunTime{
        "messagebox_message", "networkbox_message", "networkbox_retry_message", "monolog_message",
        "profilesmenu_active", "profilenew_profile_name", "profiledelete_title", "Ranking_First_time", "Ranking_Second_time",
        "race_game_hint_music", "race_paused_hint_music"};
    for (const char* acLanguage : {"en", "de"})
    {
        Wm3::StringTable kLanguage = kTable;
        kLanguage.SetDefaultLanguage(acLanguage);
        for (const std::string& rkKey : kKeys)
        {
            if (std::find(kSetAtRunTime.begin(), kSetAtRunTime.end(), rkKey) != kSetAtRunTime.end())
                continue;
            std::u16string kText;
            // GUI keys are looked up without a section, and the text must be both found and not
            // empty. As this is an expectation, one run reports every missing key along with its
            // language.
            EXPECT_TRUE(kLanguage.GetText(rkKey.c_str(), nullptr, kText) && !kText.empty())
                << acLanguage << " " << rkKey;
        }
    }
}

}  // namespace
