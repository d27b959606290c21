/*
 * Checks how BxAppConfig answers questions about editions, tracks, ads, ad rectangles, eco systems
 * and replacement tables from AppConfig.xml. All tests but the last parse one text full of gaps
 * and malformed values. The getters return whether an entry is complete, yet may fill some outputs
 * before they fail, so the tables give outputs a recognisable start value and compare both result
 * and contents. The last test edits an installed file, writes it back and reads it through the
 * file access.
 */
#include "bx/app/BxAppConfig.h"

#include "tests/support/LogCapture.h"
#include "GameTestSupport.h"
#include "platform/arbor/file/FileIO.h"
#include "platform/arbor/xml/XmlDocumentIO.h"
#include "platform/arbor/xml/XmlParser.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using Wm3::String;
using Wm3::TArray;

// Every edge the readers have to tell apart.
const char* const kEdgeCases = R"(<appconfig>
  <editions>
    <edition id="1" name="offline" onlinemodes="0"><ads><ad id="7" group="3"/><ad id="8" group="x"/></ads></edition>
    <edition id="2" name="zeros" onlinemodes="00"/>
    <edition id="3" name="word" onlinemodes="no"/>
    <edition id="4" name="one" onlinemodes="1"><ads><ad id="9" group="-2"/></ads></edition>
    <edition id="5" name="silent"/>
    <edition id="6" onlinemodes="1"/>
    <edition id="07" name="padded" onlinemodes="1"/>
  </editions>
  <tracks>
    <track id="1" name="alps" skybox="sky/alps" startposition="-5">
      <checkpoints>
        <checkpoint id="3" position="300"/><checkpoint id="1" position="100"/><checkpoint id="2" position="200"/>
      </checkpoints>
      <eco>
        <system id="trees" type="compound" mincount="0" maxcount="40" tmpinstancearea="2.5"
                modelfile="veg/tree" map="veg/map" mapmesh="veg/mesh"><group/><group/></system>
        <system id="grass" type="billboard" mincount="1" maxcount="2" tmpinstancearea="0"
                modelfile="m" map="p" mapmesh="q" insert_position="4"><group/><rock/><group/></system>
        <system id="bad" type="t" mincount="-1" maxcount="2" tmpinstancearea="1" modelfile="m" map="p" mapmesh="q"/>
      </eco>
    </track>
    <track id="2" name="nocheck" skybox="sky" startposition="0"/>
    <track id="3" name="holes" skybox="sky" startposition="0">
      <checkpoints><checkpoint id="1" position="10"/><checkpoint id="2"/><checkpoint id="3" position="30"/></checkpoints>
    </track>
    <track id="4" name="badstart" skybox="sky" startposition="12.5"><checkpoints/></track>
  </tracks>
  <adrects>
    <adrect id="1" texture="ads/a" u0="0" v0="0.25" u1="1" v1="-0.5"/>
    <adrect id="2" texture="ads/b" u0="0" v0="0" u1="1"/>
  </adrects>
  <texturereplacements><replace/></texturereplacements>
</appconfig>)";

// The edition is fixed when the configuration is built, so a test that needs another edition
// parses the text again.
std::unique_ptr<BxAppConfig> Parse(const char* text, int edition)
{
    return std::make_unique<BxAppConfig>(Wm3::ParseXmlDocument(text, std::strlen(text), "AppConfig.xml"), edition,
                                         "en");
}

// Copies the engine's array into a vector, which the test macros can compare and print.
std::vector<int> Ints(const TArray<int>& array)
{
    return std::vector<int>(array.GetArray(), array.GetArray() + array.GetQuantity());
}

// Only the exact text "0" means offline: "00" and "no" both count as online. The two outputs are
// filled independently. Edition 5 lacks its flag and fails, but its name is delivered; edition 6
// lacks its name and fails, but its flag is delivered.
TEST(BxAppConfig, EditionsGiveTheirNameAndOnlineFlag)
{
    struct Case
    {
        int edition;
        bool result;
        std::string name;  // the output's start value when untouched
        bool online;
    };
    // Edition 7 is written as "07" in the file and is not found, just like edition 9, which does
    // not exist. Both leave the outputs alone.
    const Case cases[] = {
        {1, true, "offline", false}, {2, true, "zeros", true}, {3, true, "word", true},
        {4, true, "one", true},      {5, false, "silent", true}, {6, false, "start", true},
        {7, false, "start", false},  {9, false, "start", false},
    };
    for (const Case& c : cases)
    {
        const auto config = Parse(kEdgeCases, c.edition);
        // The outputs start with values that make a skipped write visible.
        String name("start");
        bool online = false;
        EXPECT_EQ(config->GetEdition(name, online), c.result) << c.edition;
        EXPECT_EQ(std::string(name), c.name) << c.edition;
        EXPECT_EQ(online, c.online) << c.edition;
        EXPECT_EQ(config->GetEditionNumber(), c.edition);
        EXPECT_EQ(std::string(config->GetLanguage()), "en");
    }
}

// Checkpoints come in file order, not by id: track 1 lists the ids 3, 1, 2 and gives 300, 100,
// 200. A checkpoint without a position makes the track fail but keeps its place as 0, so track 3
// gives 10, 0, 30.
TEST(BxAppConfig, TracksNeedTheirAttributesAndCheckpointsInFileOrder)
{
    struct Case
    {
        int track;
        bool result;
        std::string name;
        int start;
        std::vector<int> checkpoints;
    };
    const Case cases[] = {
        {1, true, "alps", -5, {300, 100, 200}},
        {2, false, "nocheck", 0, {}},
        {3, false, "holes", 0, {10, 0, 30}},
        {4, false, "badstart", 99, {}},
        {5, false, "", 99, {}},
    };
    const auto config = Parse(kEdgeCases, 1);
    // The list of ids includes the tracks that GetTrack refuses, so a caller has to check the
    // result for each one.
    EXPECT_EQ(Ints(config->GetTrackIds()), (std::vector<int>{1, 2, 3, 4}));
    for (const Case& c : cases)
    {
        String name, skybox;
        // 99 survives where no start position could be read: "12.5" of track 4 is not a whole
        // number, and track 5 does not exist.
        int start = 99;
        TArray<int> checkpoints;
        EXPECT_EQ(config->GetTrack(c.track, name, skybox, start, checkpoints), c.result) << c.track;
        EXPECT_EQ(std::string(name), c.name) << c.track;
        EXPECT_EQ(start, c.start) << c.track;
        EXPECT_EQ(Ints(checkpoints), c.checkpoints) << c.track;
    }
}

TEST(BxAppConfig, AdsBelongToTheCurrentEdition)
{
    const auto offline = Parse(kEdgeCases, 1);
    // Ad 8 is listed although its group "x" is not a number; only asking for the group fails.
    EXPECT_EQ(Ints(offline->GetAdIds()), (std::vector<int>{7, 8}));
    int group = 0;
    EXPECT_TRUE(offline->GetAdGroup(7, group));
    EXPECT_EQ(group, 3);
    EXPECT_FALSE(offline->GetAdGroup(8, group));
    // Ad 9 exists, but in edition 4, so edition 1 does not see it.
    EXPECT_FALSE(offline->GetAdGroup(9, group));

    const auto online = Parse(kEdgeCases, 4);
    EXPECT_EQ(Ints(online->GetAdIds()), std::vector<int>{9});
    EXPECT_TRUE(online->GetAdGroup(9, group));
    EXPECT_EQ(group, -2);
    // An edition without an ads element gives an empty list.
    EXPECT_TRUE(Parse(kEdgeCases, 2)->GetAdIds().GetQuantity() == 0);
}

TEST(BxAppConfig, AdRectanglesNeedAllFourCoordinates)
{
    const auto config = Parse(kEdgeCases, 1);
    EXPECT_EQ(Ints(config->GetAdRectIds()), (std::vector<int>{1, 2}));
    String texture;
    float u0 = 9, v0 = 9, u1 = 9, v1 = 9;
    EXPECT_TRUE(config->GetAdRect(1, texture, u0, v0, u1, v1));
    EXPECT_EQ(std::string(texture), "ads/a");
    // These fractions have exact binary values, so the floats can be compared without a tolerance.
    EXPECT_EQ(std::vector<float>({u0, v0, u1, v1}), std::vector<float>({0.0f, 0.25f, 1.0f, -0.5f}));
    // Rectangle 2 is listed above but has no v1, and rectangle 3 is not in the file. Both are
    // refused.
    EXPECT_FALSE(config->GetAdRect(2, texture, u0, v0, u1, v1));
    EXPECT_FALSE(config->GetAdRect(3, texture, u0, v0, u1, v1));
}

// The attributes and the groups of an eco system are judged separately. "bad" fails for its
// mincount of -1, yet its empty group list is fine; "grass" has valid attributes, but the rock
// among its groups makes the group call fail.
TEST(BxAppConfig, EcoSystemsCheckTheirRangesAndChildren)
{
    const auto config = Parse(kEdgeCases, 1);
    const TArray<String> ids = config->GetEcoSystemIds(1);
    ASSERT_EQ(ids.GetQuantity(), 3);
    EXPECT_EQ(std::string(ids[0]) + "," + std::string(ids[1]) + "," + std::string(ids[2]), "trees,grass,bad");

    struct Case
    {
        const char* system;
        bool result;
        // The insert position is optional: "trees" has none and succeeds, leaving the start value
        // in place.
        int insertPosition;  // 77: untouched
        bool groupsResult;
        // Groups are collected even when the call fails, so "grass" still gives the two around the
        // rock.
        int groups;
    };
    const Case cases[] = {
        {"trees", true, 77, true, 2},
        {"grass", true, 4, false, 2},
        {"bad", false, 77, true, 0},
        {"none", false, 77, false, 0},
    };
    for (const Case& c : cases)
    {
        String type, model, map, mesh;
        int minimum = 0, maximum = 0, insert = 77;
        float area = 0;
        EXPECT_EQ(config->GetEcoSystem(1, c.system, type, minimum, maximum, area, model, map, mesh, insert), c.result)
            << c.system;
        EXPECT_EQ(insert, c.insertPosition) << c.system;
        // Receives pointers into the document behind the configuration, so they are of use only
        // while that configuration lives.
        TArray<TiXmlElement*> groups;
        EXPECT_EQ(config->GetEcoSystemGroups(1, c.system, groups), c.groupsResult) << c.system;
        EXPECT_EQ(groups.GetQuantity(), c.groups) << c.system;
    }
    // Track 2 has no eco element, which gives an empty list.
    EXPECT_EQ(config->GetEcoSystemIds(2).GetQuantity(), 0);
}

TEST(BxAppConfig, ReplacementTablesAreHandedOnOrMissedWithALogLine)
{
    const auto config = Parse(kEdgeCases, 1);
    LogCapture log;
    ASSERT_NE(config->GetTextureReplacements(), nullptr);
    // The caller gets the element itself and walks its children.
    EXPECT_STREQ(config->GetTextureReplacements()->FirstChildElement()->Value(), "replace");
    EXPECT_EQ(config->GetUvReplacements(), nullptr);
    EXPECT_TRUE(log.Contains("uvreplacements node not found"));
}

// The file as installed, read back through the file access after a change.
TEST(BxAppConfig, AnEditedAndSavedFileReadsBackAsEdited)
{
    GameInstallation game;
    game.Install("AppConfig.xml", kAppConfigXml);
    const Wm3::FileIO files(game.GetDirectory().c_str());

    // Loaded separately from the configurations, so editing this tree cannot change what they have
    // read.
    auto document = Wm3::LoadXmlDocument("AppConfig.xml", files);
    ASSERT_NE(document, nullptr);
    {
        // Shows the state before the edit: edition 2 is offline, so the online flag read at the
        // end must come from the changed file.
        BxAppConfig before(Wm3::LoadXmlDocument("AppConfig.xml", files), 2, "de");
        String name;
        bool online = true;
        EXPECT_TRUE(before.GetEdition(name, online));
        EXPECT_EQ(std::string(name), "demo");
        EXPECT_FALSE(online);
    }

    TiXmlElement* track = document->RootElement()->FirstChildElement("tracks")->FirstChildElement("track");
    track->SetAttribute("name", "dolomites");
    TiXmlElement* checkpoint = new TiXmlElement("checkpoint");
    checkpoint->SetAttribute("id", 4);
    checkpoint->SetAttribute("position", 400);
    // LinkEndChild takes over the new element, which is why nothing deletes it here.
    track->FirstChildElement("checkpoints")->LinkEndChild(checkpoint);
    // Steps to the second edition, the one the configurations are built for.
    document->RootElement()->FirstChildElement("editions")->FirstChildElement("edition")->NextSiblingElement()
        ->SetAttribute("onlinemodes", "1");
    TiXmlPrinter printer;
    document->Accept(&printer);
    game.Install("AppConfig.xml", printer.CStr());

    BxAppConfig after(Wm3::LoadXmlDocument("AppConfig.xml", files), 2, "de");
    String name, skybox;
    int start = 0;
    TArray<int> checkpoints;
    ASSERT_TRUE(after.GetTrack(1, name, skybox, start, checkpoints));
    EXPECT_EQ(std::string(name), "dolomites");
    EXPECT_EQ(std::string(skybox), "sky/alps");
    // The new checkpoint was linked last and so comes last.
    EXPECT_EQ(Ints(checkpoints), (std::vector<int>{100, 200, 300, 400}));
    bool online = false;
    EXPECT_TRUE(after.GetEdition(name, online));
    EXPECT_TRUE(online);
}

}  // namespace
