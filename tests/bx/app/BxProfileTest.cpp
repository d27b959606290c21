/*
 * Checks how a player profile keeps settings, training rides, race statistics and ad statistics in
 * an XML element, and how the profile file is saved as a whole. A fixture parses a small document
 * and puts a BxProfile over its element; the tests change the profile, look at the element, and
 * then read its serialised content into a second profile. Statistic items carry a check value
 * computed from their fields and their id, so removing or renumbering them also means writing new
 * check values. The last test does the round trip through a real file.
 */
#include "bx/app/BxProfile.h"
#include "bx/app/BxProfileConfig.h"
#include "bx/app/StatCheck.h"
#include "platform/arbor/ads/AdStatistics.h"

#include "platform/arbor/xml/XmlDocumentIO.h"
#include "platform/arbor/xml/XmlParser.h"
#include "tests/support/ScratchDirectory.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <climits>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

using Wm3::String;

// A profile file holding one profile "Anna" with the given content, and the
// game profile over it.
struct ProfileFixture
{
    // The content is pasted in as XML and has to be well formed. The profile gets a pointer to its
    // element inside the document, so what the profile writes can be seen there at once.
    explicit ProfileFixture(const std::string& content = "")
    {
        const std::string text = "<profileconfig><profile name=\"Anna\">" + content + "</profile></profileconfig>";
        document = Wm3::ParseXmlDocument(text.data(), text.size(), "ProfileConfig.xml");
        element = document->RootElement()->FirstChildElement("profile");
        profile = std::make_unique<BxProfile>(element, "Anna");
    }

    // The document as a file would hold it, read into a new profile.
    std::unique_ptr<ProfileFixture> Reloaded() const
    {
        // Only the children travel, as text that is parsed again, so the result shares nothing
        // with this fixture and proves that the written form is sufficient.
        std::string inner;
        for (const TiXmlElement* child = element->FirstChildElement(); child; child = child->NextSiblingElement())
        {
            // A printer appends to its buffer, so one shared by all children would repeat the
            // earlier ones.
            TiXmlPrinter part;
            child->Accept(&part);
            inner += part.CStr();
        }
        return std::make_unique<ProfileFixture>(inner);
    }

    // Gives null both for a missing child and for a missing attribute.
    const char* Attribute(const char* child, const char* attribute) const
    {
        const TiXmlElement* holder = element->FirstChildElement(child);
        return holder ? holder->Attribute(attribute) : nullptr;
    }

    // A missing section counts as 0 items, the same as an empty one.
    int Count(const char* section, const char* item) const
    {
        int count = 0;
        const TiXmlElement* parent = element->FirstChildElement(section);
        for (const TiXmlElement* e = parent ? parent->FirstChildElement(item) : nullptr; e;
             e = e->NextSiblingElement(item))
            ++count;
        return count;
    }

    // Declared before the profile and therefore destroyed after it, since the profile refers to an
    // element of this document.
    std::unique_ptr<TiXmlDocument> document;
    TiXmlElement* element = nullptr;
    std::unique_ptr<BxProfile> profile;
};

// The check value is taken from the record, while the Time attribute is taken from the separate
// argument. Passing a time of 1 for a record with 600 thus gives an item that looks edited by
// hand.
std::string StatItem(int id, const StatRecord& record, int timeInFile)
{
    return "<stat id=\"" + std::to_string(id) + "\" TrackId=\"" + std::to_string(record.TrackId) +
           "\" TournamentId=\"" + std::to_string(record.TournamentId) + "\" Time=\"" + std::to_string(timeInFile) +
           "\" Meters=\"" + std::to_string(record.Meters) + "\" Starts=\"" + std::to_string(record.Starts) +
           "\" Finishes=\"" + std::to_string(record.Finishes) + "\" Laps=\"" + std::to_string(record.Laps) +
           "\" crc=\"" + std::to_string(StatCheckValue(record, id)) + "\"/>";
}

// The consistent form, in which the time and the check value agree.
std::string StatItem(int id, const StatRecord& record)
{
    return StatItem(id, record, record.Time);
}

// Derives the distance from the track so that records differ in more than the time: Stat(2, 600)
// has 2000 meters, no tournament (-1) and a 1 in each counter.
StatRecord Stat(int track, int time)
{
    return StatRecord{track, -1, time, 1000 * track, 1, 1, 1, 0};
}

// The profile's records hold their check values, whereas the expected ones are written with 0. The
// values are cleared in a copy, so the profile is not changed.
std::vector<StatRecord> Records(const BxProfile& profile)
{
    const auto& list = profile.GetStatRecords();
    std::vector<StatRecord> records(list.GetArray(), list.GetArray() + list.GetQuantity());
    for (StatRecord& record : records)
        record.Check = 0;
    return records;
}

// The default bindings of the engine's key table (keyboard usages).
const int kLeft = 80, kRight = 79, kUp = 82, kDown = 81, kSpace = 44;
const int kA = 4, kC = 6, kN = 17, kP = 19, kV = 25, kZ = 29;

// Each getter has to supply a default of its own, because the element is empty. The ghost profile
// falls back to the profile's own name.
TEST(BxProfile, AFreshProfileReadsTheDefaults)
{
    const ProfileFixture fixture;
    const BxProfile& p = *fixture.profile;
    struct Case
    {
        const char* name;
        // Flags, numbers and volumes all fit into a double exactly, so one table can hold them and
        // compare without a tolerance.
        double actual;
        double expected;
    };
    const Case cases[] = {
        {"registered", double(p.IsRegistered()), 0},  {"gender", double(p.GetGender()), 1},
        {"beginner", double(p.IsBeginner()), 1},      {"global", p.GetGlobalVolume(), 0.8},
        {"engine", p.GetEngineVolume(), 0.8}, {"effects", p.GetEffectsVolume(), 0.8},
        {"interface", p.GetInterfaceVolume(), 0.8}, {"music", p.GetMusicVolume(), 0.8},
        {"left", double(p.GetKeyLeft()), kLeft}, {"right", double(p.GetKeyRight()), kRight},
        {"accel", double(p.GetKeyAccel()), kUp}, {"break", double(p.GetKeyBreak()), kDown},
        {"jump", double(p.GetKeyJump()), kSpace}, {"gearup", double(p.GetKeyGearUp()), kA},
        {"geardown", double(p.GetKeyGearDown()), kZ}, {"camera", double(p.GetKeyCamera()), kC},
        {"next", double(p.GetKeyNext()), kN}, {"prev", double(p.GetKeyPrev()), kP},
        {"list start", double(p.GetListStart()), 0}, {"track", double(p.GetSelectedTrack()), 1},
        {"car", double(p.GetSelectedCar()), 1}, {"ghost show", double(p.GetGhostShow()), 1},
        {"gear", double(p.GetSelectedGear()), 0}, {"camera mode", double(p.GetCameraMode()), 0},
        {"ghost mode", double(p.GetGhostMode()), 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.actual, c.expected) << c.name;
    EXPECT_EQ(p.GetNickname(), u"");
    EXPECT_EQ(p.GetPassword(), u"");
    EXPECT_EQ(p.GetGhostParameter(), u"");
    EXPECT_EQ(std::string(p.GetGhostProfile()), "Anna");
    EXPECT_EQ(p.GetStatRecords().GetQuantity(), 0);
    EXPECT_EQ(fixture.element->FirstChildElement(), nullptr);  // reading writes nothing
}

// Each setter is checked twice: for the exact text at its place in the element, and for the value
// a new profile reads from that text.
TEST(BxProfile, SettersWriteTheFileLayoutAndReadBack)
{
    struct Case
    {
        const char* child;
        const char* attribute;
        std::function<void(BxProfile&)> set;
        // The file text is UTF-8, while the nickname and the ghost parameter are set as UTF-16, so
        // one accented letter becomes two bytes.
        const char* text;
        std::function<bool(const BxProfile&)> readsBack;
    };
    // The section does not always follow from the setter's name: the list start is kept under
    // "profile". The key code 259 shows that codes above 255 survive.
    const std::vector<Case> cases{
        {"player", "nickname", [](BxProfile& p) { p.SetNickname(u"Zo\u00EB"); }, "Zo\xC3\xAB",
         [](const BxProfile& p) { return p.GetNickname() == u"Zo\u00EB"; }},
        {"player", "password", [](BxProfile& p) { p.SetPassword(u"aGFzaA=="); }, "aGFzaA==",
         [](const BxProfile& p) { return p.GetPassword() == u"aGFzaA=="; }},
        {"player", "registered", [](BxProfile& p) { p.SetRegistered(true); }, "1",
         [](const BxProfile& p) { return p.IsRegistered(); }},
        {"player", "gender", [](BxProfile& p) { p.SetGender(0); }, "0",
         [](const BxProfile& p) { return p.GetGender() == 0; }},
        {"player", "beginner", [](BxProfile& p) { p.SetBeginner(false); }, "0",
         [](const BxProfile& p) { return !p.IsBeginner(); }},
        {"sound", "global", [](BxProfile& p) { p.SetGlobalVolume(0.35); }, "0.35",
         [](const BxProfile& p) { return p.GetGlobalVolume() == 0.35; }},
        {"sound", "music", [](BxProfile& p) { p.SetMusicVolume(0.1); }, "0.1",
         [](const BxProfile& p) { return p.GetMusicVolume() == 0.1; }},
        {"keyboard", "break", [](BxProfile& p) { p.SetKeyBreak(256 + 3); }, "259",
         [](const BxProfile& p) { return p.GetKeyBreak() == 259; }},
        {"keyboard", "prev", [](BxProfile& p) { p.SetKeyPrev(kV); }, "25",
         [](const BxProfile& p) { return p.GetKeyPrev() == kV; }},
        {"profile", "start", [](BxProfile& p) { p.SetListStart(12); }, "12",
         [](const BxProfile& p) { return p.GetListStart() == 12; }},
        {"selected", "track", [](BxProfile& p) { p.SetSelectedTrack(4); }, "4",
         [](const BxProfile& p) { return p.GetSelectedTrack() == 4; }},
        {"selected", "ghostshow", [](BxProfile& p) { p.SetGhostShow(false); }, "0",
         [](const BxProfile& p) { return !p.GetGhostShow(); }},
        {"selected", "ghostprofile", [](BxProfile& p) { p.SetGhostProfile("Ben"); }, "Ben",
         [](const BxProfile& p) { return std::string(p.GetGhostProfile()) == "Ben"; }},
        {"selected", "ghostmode", [](BxProfile& p) { p.SetGhostMode(3); }, "3",
         [](const BxProfile& p) { return p.GetGhostMode() == 3; }},
        {"selected", "ghostparameter", [](BxProfile& p) { p.SetGhostParameter(u"t\u00F6"); }, "t\xC3\xB6",
         [](const BxProfile& p) { return p.GetGhostParameter() == u"t\u00F6"; }},
    };
    for (const Case& c : cases)
    {
        // Starts without any children, so each setter has to create its own section.
        ProfileFixture fixture;
        c.set(*fixture.profile);
        const char* text = fixture.Attribute(c.child, c.attribute);
        EXPECT_STREQ(text, c.text) << c.child << "/" << c.attribute;
        // The reloaded fixture is a temporary that lives until the end of this statement, long
        // enough for the check.
        EXPECT_TRUE(c.readsBack(*fixture.Reloaded()->profile)) << c.child << "/" << c.attribute;
    }
}

// A reset is not the same as a fresh profile: the key for the previous item becomes V, although a
// fresh profile has P, and the two gear keys keep what the player chose.
TEST(BxProfile, ResetKeysSetsPrevToVAndLeavesTheGearKeys)
{
    ProfileFixture fixture;
    BxProfile& p = *fixture.profile;
    // Starts from P, so the V found below can only come from the reset.
    p.SetKeyPrev(kP);
    p.SetKeyNext(1);
    p.SetKeyLeft(2);
    p.SetKeyJump(3);
    p.SetKeyCamera(4);
    p.SetKeyGearUp(5);
    p.SetKeyGearDown(6);
    p.ResetKeys();
    EXPECT_EQ(p.GetKeyPrev(), kV);
    EXPECT_EQ(p.GetKeyNext(), kN);
    EXPECT_EQ(p.GetKeyLeft(), kLeft);
    EXPECT_EQ(p.GetKeyJump(), kSpace);
    EXPECT_EQ(p.GetKeyCamera(), kC);
    EXPECT_EQ(p.GetKeyGearUp(), 5);
    EXPECT_EQ(p.GetKeyGearDown(), 6);

    p.SetGlobalVolume(0.1);
    // A volume of 0 is a real setting and not a missing one, so it has to be replaced as well.
    p.SetMusicVolume(0.0);
    p.ResetVolumes();
    EXPECT_EQ(p.GetGlobalVolume(), 0.8);
    EXPECT_EQ(p.GetMusicVolume(), 0.8);
}

// Settings fall into three groups. Volumes, most keys and the selection are copied; nickname,
// password, registration and beginner flag get fresh values; gender, the next and previous keys,
// ghost mode, ghost parameter and training rides stay with the target.
TEST(BxProfile, CopySettingsCopiesExactlyTheSharedSettings)
{
    ProfileFixture source;
    BxProfile& s = *source.profile;
    s.SetNickname(u"anna");
    s.SetRegistered(true);
    // The source differs from the defaults in what it sets, so a copied value can be told from one
    // that was only reset.
    s.SetGender(0);
    s.SetBeginner(false);
    s.SetEngineVolume(0.25);
    s.SetKeyLeft(300);
    s.SetKeyGearDown(301);
    s.SetKeyCamera(302);
    s.SetKeyNext(303);
    s.SetKeyPrev(304);
    s.SetListStart(6);
    s.SetSelectedTrack(3);
    s.SetSelectedCar(2);
    s.SetSelectedGear(4);
    s.SetGhostShow(false);
    s.SetGhostProfile("Ben");
    s.SetCameraMode(2);
    s.SetGhostMode(5);
    s.SetGhostParameter(u"x");
    s.SetTrainingRace(1, "ride");

    ProfileFixture target;
    BxProfile& t = *target.profile;
    // Nickname and password are filled beforehand, since in an empty target clearing them could
    // not be seen.
    t.SetNickname(u"old");
    t.SetPassword(u"hash");
    t.SetGender(1);
    // The target comes first and the source second.
    ASSERT_TRUE(BxProfile::CopySettings(t, s));

    // Copied, or given fresh values.
    EXPECT_EQ(t.GetNickname(), u"");
    EXPECT_EQ(t.GetPassword(), u"");
    EXPECT_FALSE(t.IsRegistered());
    EXPECT_TRUE(t.IsBeginner());
    EXPECT_EQ(t.GetEngineVolume(), 0.25);
    EXPECT_EQ(t.GetKeyLeft(), 300);
    EXPECT_EQ(t.GetKeyGearDown(), 301);
    EXPECT_EQ(t.GetKeyCamera(), 302);
    EXPECT_EQ(t.GetListStart(), 6);
    EXPECT_EQ(t.GetSelectedTrack(), 3);
    EXPECT_EQ(t.GetSelectedCar(), 2);
    EXPECT_EQ(t.GetSelectedGear(), 4);
    EXPECT_FALSE(t.GetGhostShow());
    EXPECT_EQ(std::string(t.GetGhostProfile()), "Ben");
    EXPECT_EQ(t.GetCameraMode(), 2);
    // Left as they were.
    EXPECT_EQ(t.GetGender(), 1);
    EXPECT_EQ(t.GetKeyNext(), kN);
    EXPECT_EQ(t.GetKeyPrev(), kP);
    EXPECT_EQ(t.GetGhostMode(), 1);
    EXPECT_EQ(t.GetGhostParameter(), u"");
    String ride;
    // The source has a ride for track 1, but rides are not part of the settings.
    EXPECT_FALSE(t.GetTrainingRace(1, ride));
}

TEST(BxProfile, TrainingRidesAreKeptPerTrack)
{
    // Has a child already, which shows that the new section is added behind the existing ones.
    ProfileFixture fixture("<player nickname=\"a\"/>");
    BxProfile& p = *fixture.profile;
    EXPECT_TRUE(p.SetTrainingRace(1, "QUJD"));
    EXPECT_TRUE(p.SetTrainingRace(2, "REVG"));
    // A second ride for track 1 replaces the first, so four calls leave three items.
    EXPECT_TRUE(p.SetTrainingRace(1, "R0hJ"));
    // An empty ride is stored as an item but does not count as found when it is read.
    EXPECT_TRUE(p.SetTrainingRace(4, ""));
    EXPECT_STREQ(fixture.element->LastChild()->Value(), "trainingraces");
    EXPECT_EQ(fixture.Count("trainingraces", "trainingrace"), 3);

    struct Case
    {
        int track;
        bool found;
        std::string ride;
    };
    // Tracks 3 and 4 both report no ride, but differ in the output: without an item the output
    // stays as it was, and with an empty item it is emptied.
    const Case cases[] = {{1, true, "R0hJ"}, {2, true, "REVG"}, {3, false, "unchanged"}, {4, false, ""}};
    for (const Case& c : cases)
    {
        String ride("unchanged");
        EXPECT_EQ(fixture.Reloaded()->profile->GetTrainingRace(c.track, ride), c.found) << c.track;
        EXPECT_EQ(std::string(ride), c.ride) << c.track;
    }
    EXPECT_TRUE(p.RemoveTrainingRace(1));
    // The item is gone after the first removal, so the second has nothing to remove and says so.
    EXPECT_FALSE(p.RemoveTrainingRace(1));
    String ride;
    EXPECT_FALSE(p.GetTrainingRace(1, ride));
    EXPECT_TRUE(p.GetTrainingRace(2, ride));
}

TEST(BxProfile, CheckValuesArePinned)
{
    // The stored files depend on the weights.
    EXPECT_EQ(StatCheckValue(StatRecord{1, 2, 3, 4, 5, 6, 7, 0}, 0), 378);
    // The id takes part in the value, adding 101 for each step, so an item moved to another id no
    // longer matches its old check value.
    EXPECT_EQ(StatCheckValue(StatRecord{1, 2, 3, 4, 5, 6, 7, 0}, 2), 378 + 202);
    // The sum wraps at 32 bits. With a weight of 3 for the first field, 3 * 0x7FFFFFFF is
    // 0x17FFFFFFD, of which 0x7FFFFFFD remains.
    EXPECT_EQ(StatCheckValue(StatRecord{INT_MAX, 0, 0, 0, 0, 0, 0, 0}, 0), static_cast<int>(0x7FFFFFFDu));
    // The time sums enter as whole numbers cut towards zero: 1.9 counts as 1 and -1.9 as -1, which
    // is why 43 is subtracted.
    EXPECT_EQ(AdStatCheckValue(AdStatRecord{1, 1, 1, 1, 1, 1, 1.9, -1.9}, 1), 23 + 29 + 31 + 37 + 41 - 43 + 47 + 53 + 101);
}

// Items are looked up by id from 0 upwards, and the first missing id ends the list. Here id 2 is
// missing, so the valid item with id 3 is not loaded, though it stays in the file.
TEST(BxProfile, StatRecordsLoadUpToTheFirstMissingId)
{
    const ProfileFixture fixture("<stats>" + StatItem(0, Stat(1, 500)) + StatItem(1, Stat(2, 600)) +
                                 StatItem(3, Stat(3, 700)) + "</stats>");
    EXPECT_EQ(Records(*fixture.profile), (std::vector<StatRecord>{Stat(1, 500), Stat(2, 600)}));
    EXPECT_EQ(fixture.Count("stats", "stat"), 3);  // nothing was dropped, so nothing is rewritten
}

// Removing the item with id 1 moves the one behind it from id 2 to id 1. Its check value has to be
// computed again for the new id, or the next load would take it for an edited item and drop it as
// well.
TEST(BxProfile, AnEditedStatIsRemovedAndTheRestNumberedAgainForTheNextSave)
{
    // Large values make the check sum wrap, and such a record must still be accepted.
    const StatRecord wrapping{7, 2, INT_MAX, INT_MAX, 3, 2, 1, 0};
    // The middle item claims a time of 1 but carries the check value for 600.
    const ProfileFixture fixture("<stats>" + StatItem(0, Stat(1, 500)) + StatItem(1, Stat(2, 600), 1) +
                                 StatItem(2, wrapping) + "</stats>");
    const std::vector<StatRecord> kept{Stat(1, 500), wrapping};
    EXPECT_EQ(Records(*fixture.profile), kept);
    EXPECT_EQ(fixture.Count("stats", "stat"), 2);
    const auto reloaded = fixture.Reloaded();
    // Reading the element once more shows that the new ids and check values agree.
    EXPECT_EQ(Records(*reloaded->profile), kept);
    EXPECT_EQ(reloaded->Count("stats", "stat"), 2);
}

// The rewrite covers only the items that were read. Reading ends at the missing id 2, so the item
// with id 3 keeps its id and its check value although an item before it was removed.
TEST(BxProfile, AnEditedStatBeforeAGapLeavesTheItemsBehindTheGapInTheFile)
{
    const ProfileFixture fixture("<stats>" + StatItem(0, Stat(1, 500)) + StatItem(1, Stat(2, 600), 1) +
                                 StatItem(3, Stat(3, 700)) + "</stats>");
    EXPECT_EQ(Records(*fixture.profile), (std::vector<StatRecord>{Stat(1, 500)}));
    // id, Time and crc of each item left in the file
    std::vector<std::string> items;
    for (const TiXmlElement* item = fixture.element->FirstChildElement("stats")->FirstChildElement("stat"); item;
         item = item->NextSiblingElement("stat"))
        items.push_back(std::string(item->Attribute("id")) + " " + item->Attribute("Time") + " " + item->Attribute("crc"));
    // Builds the expected text with the check value for the given id, so an item renumbered by
    // mistake would not match.
    const auto entry = [](int id, const StatRecord& record) {
        return std::to_string(id) + " " + std::to_string(record.Time) + " " + std::to_string(StatCheckValue(record, id));
    };
    EXPECT_EQ(items, (std::vector<std::string>{entry(0, Stat(1, 500)), entry(3, Stat(3, 700))}));
}

// Ad items are treated differently from race statistics: a wrong check value makes the reader skip
// the item, but it is neither removed from the file nor does it end the reading.
TEST(BxProfile, AdRecordsWithAWrongCheckStayInTheFileAndTimeSumsAreReadAsInts)
{
    const AdStatRecord good{3, 11, 65537, 4, 2, 1, 12.75, 0.5};
    const std::string goodItem = "<s id=\"1\" tid=\"3\" gid=\"11\" aid=\"65537\" ic=\"4\" tt=\"12.75\" ts=\"0.5\" rs=\"1\" gs=\"2\" crc=\"" +
                                 std::to_string(AdStatCheckValue(good, 1)) + "\"/>";
    // Has the lower id and stands first, so the good item is reached only if reading goes on past
    // it.
    const std::string badItem = "<s id=\"0\" tid=\"3\" gid=\"10\" aid=\"1\" ic=\"9\" tt=\"1\" ts=\"1\" rs=\"0\" gs=\"1\" crc=\"5\"/>";
    const ProfileFixture fixture("<as_>" + badItem + goodItem + "</as_>");
    const auto& records = fixture.profile->GetAdStatRecords();
    ASSERT_EQ(records.GetQuantity(), 1);
    // 12.75 and 0.5 are read as 12 and 0. The check value still fits, because it is computed from
    // the whole parts too.
    EXPECT_EQ(records[0], (AdStatRecord{3, 11, 65537, 4, 2, 1, 12.0, 0.0}));
    EXPECT_EQ(fixture.Count("as_", "s"), 2);
}

// Records merge when track and tournament are both equal. The first and third share track 3
// without a tournament and add up to 61000 + 65000 = 126000, while track 3 in tournament 7 stays
// apart.
TEST(BxProfile, AddStatMergesByTrackAndTournamentAndTheFileReadsBack)
{
    ProfileFixture fixture;
    fixture.profile->AddStat({3, -1, 61000, 800, 1, 1, 1, 0});
    fixture.profile->AddStat({2, 7, 50000, 700, 1, 1, 1, 0});
    fixture.profile->AddStat({3, -1, 65000, 820, 1, 0, 1, 0});
    fixture.profile->AddStat({3, 7, INT_MAX, 1, 1, 1, 1, 0});
    fixture.profile->AddStat({3, 7, 2, 1, 1, 1, 1, 0});  // the time sum wraps
    // The order is that of first appearance. INT_MAX + 2 wraps to INT_MIN + 1.
    const std::vector<StatRecord> expected = {
        {3, -1, 126000, 1620, 2, 1, 2, 0}, {2, 7, 50000, 700, 1, 1, 1, 0}, {3, 7, INT_MIN + 1, 2, 2, 2, 2, 0}};
    EXPECT_EQ(Records(*fixture.profile), expected);
    EXPECT_EQ(fixture.Count("stats", "stat"), 3);
    // A wrapped sum has to pass its own check when it is read again.
    EXPECT_EQ(Records(*fixture.Reloaded()->profile), expected);
}

// Taking the first record leaves the others with ids that begin at 1. They have to be written
// again from 0, since a list without id 0 would read back as empty.
TEST(BxProfile, PopStatTakesTheFirstRecordAndTheRestReadBackAfterASave)
{
    ProfileFixture fixture;
    for (int track = 1; track <= 3; ++track)
        fixture.profile->AddStat(Stat(track, 1000 * track));
    StatRecord record;
    ASSERT_TRUE(fixture.profile->PopStat(record));
    // The record is handed out with its check value, which the expected one does not have.
    record.Check = 0;
    EXPECT_EQ(record, Stat(1, 1000));
    const std::vector<StatRecord> rest = {Stat(2, 2000), Stat(3, 3000)};
    EXPECT_EQ(Records(*fixture.profile), rest);
    EXPECT_EQ(fixture.Count("stats", "stat"), 2);
    EXPECT_EQ(Records(*fixture.Reloaded()->profile), rest);
    ASSERT_TRUE(fixture.profile->PopStat(record));
    ASSERT_TRUE(fixture.profile->PopStat(record));
    // With no records left the call fails instead of giving an empty record.
    EXPECT_FALSE(fixture.profile->PopStat(record));
    EXPECT_EQ(fixture.Count("stats", "stat"), 0);
}

// The limits are inclusive: a time of 1800 and a count of 1000 are merged, while 1800.5 and 1001
// are not. A count of 0, negative values and a time or position that is not a number are refused
// too. A huge position such as 1e30 is no reason for refusal.
TEST(BxProfile, AdStatisticsMergeOnlyEntriesInsideTheLimits)
{
    // Comparisons with this value are false, so a test that only asks whether a limit is exceeded
    // would let it through.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        Wm3::AdStatistics::Entry entry;
        bool merged;
    };
    const Case cases[] = {
        {{1, 1800.0f, 0.0f, 1000, 0.0f, 0.0f}, true},  {{1, 1800.5f, 0.0f, 1, 0.0f, 0.0f}, false},
        {{1, 1.0f, 0.0f, 1001, 0.0f, 0.0f}, false},    {{1, 1.0f, 0.0f, 0, 0.0f, 0.0f}, false},
        {{1, -1.0f, 0.0f, 1, 0.0f, 0.0f}, false},      {{1, 1.0f, -1.0f, 1, 0.0f, 0.0f}, false},
        {{1, 1.0f, 0.0f, -1, 0.0f, 0.0f}, false},      {{1, nan, 0.0f, 1, 0.0f, 0.0f}, false},
        {{1, 1.0f, 0.0f, 1, nan, 0.0f}, false},        {{1, 1.0f, 0.0f, 1, 0.0f, 1e30f}, true},
    };
    for (const Case& c : cases)
    {
        ProfileFixture fixture;
        Wm3::AdStatistics ads;
        ads.AddEntry(c.entry);
        fixture.profile->AddAdStatistics(ads, 5, false);
        // The entries are used up whether they were merged or refused, so a refused one is not
        // offered again.
        EXPECT_TRUE(ads.GetData().empty());
        EXPECT_EQ(fixture.profile->GetAdStatRecords().GetQuantity(), c.merged ? 1 : 0)
            << c.entry.Time1 << " " << c.entry.Count;
    }
}

// Entries merge when track, ad and position code agree. The code uses whole coordinates, so (3.9,
// 1.0) and (3.0, 1.7) are the same place and (3.0, 2.0) is another.
TEST(BxProfile, AdStatisticsSumPerAdPlaceAndTrackAndAreWrittenAgain)
{
    ProfileFixture fixture;
    Wm3::AdStatistics ads;
    ads.AddEntry({7, 1.5f, 0.5f, 2, 3.9f, 1.0f});
    ads.AddEntry({7, 2.25f, 0.25f, 3, 3.0f, 1.7f});  // the same place once truncated
    ads.AddEntry({7, 1.0f, 1.0f, 1, 3.0f, 2.0f});    // another place
    fixture.profile->AddAdStatistics(ads, 4, false);
    // The object can be filled again at once, because the call before has emptied it.
    ads.AddEntry({7, 1.0f, 1.0f, 1, 3.0f, 1.0f});
    fixture.profile->AddAdStatistics(ads, 4, true);
    ads.AddEntry({7, 1.0f, 1.0f, 1, 3.0f, 1.0f});
    fixture.profile->AddAdStatistics(ads, 9, true);  // another track

    const auto& records = fixture.profile->GetAdStatRecords();
    ASSERT_EQ(records.GetQuantity(), 3);
    // Three entries meet here: counts 2 + 3 + 1 = 6 and times 1.5 + 2.25 + 1.0 = 4.75. The 2 that
    // follows the count reflects two calls, not three entries, and the 1 after it the single call
    // with true.
    EXPECT_EQ(records[0], (AdStatRecord{4, 7, (1 << 15) | 3, 6, 2, 1, 4.75, 1.75}));
    EXPECT_EQ(records[1], (AdStatRecord{4, 7, (2 << 15) | 3, 1, 1, 0, 1.0, 1.0}));
    EXPECT_EQ(records[2].tid, 9);
    EXPECT_EQ(fixture.Count("as_", "s"), 3);
    // The file keeps the fractions; the reader takes the integer parts.
    EXPECT_STREQ(fixture.element->FirstChildElement("as_")->FirstChildElement("s")->Attribute("tt"), "4.75");
    const auto reloaded = fixture.Reloaded();
    ASSERT_EQ(reloaded->profile->GetAdStatRecords().GetQuantity(), 3);
    // The file holds 4.75, but a profile read from it goes on with 4, so the fraction is lost at
    // each load.
    EXPECT_EQ(reloaded->profile->GetAdStatRecords()[0].tt, 4.0);

    fixture.profile->ClearAdStatistics();
    EXPECT_EQ(fixture.profile->GetAdStatRecords().GetQuantity(), 0);
    // Clearing also empties the element, so the next save does not bring the records back.
    EXPECT_EQ(fixture.Count("as_", "s"), 0);
}

// The first coordinate fills the low 16 bits and the second is shifted by only 15, so bit 15
// belongs to both. For 0x8001 and 1 the result is just 0x8001. These codes are stored in the
// profile file, so another layout would no longer match the saved items.
TEST(BxProfile, TheAdPositionCodeSharesBitFifteen)
{
    EXPECT_EQ(BxProfile::AdPositionCode(0x8001, 1.0f), (1 << 15) | 0x8001);
    // Coordinates are cut to whole numbers and then to 16 bits: 5.9 becomes 5, and 70000 becomes
    // 4464.
    EXPECT_EQ(BxProfile::AdPositionCode(5.9f, 70000.0f), ((70000 & 0xFFFF) << 15) | 5);
    // A negative coordinate keeps its low 16 bits, so -1 gives 0xFFFF and does not spill into the
    // upper part.
    EXPECT_EQ(BxProfile::AdPositionCode(-1.0f, 0.0f), 0xFFFF);
}

TEST(BxProfileConfig, TheProfileFileReadsBackAsEditedAndOnlyItsOwnerMayReadIt)
{
    ScratchDirectory directory;
    const std::string path = directory / "ProfileConfig.xml";
    directory.Write("ProfileConfig.xml",
                    "<profileconfig active=\"Anna\"><profile name=\"Anna\"><player gender=\"0\"/></profile>"
                    "<profile name=\"Ben\"/></profileconfig>");
    {
        BxProfileConfig config;
        ASSERT_TRUE(config.Init(Wm3::LoadWritableXmlDocument(path.c_str())));
        ASSERT_EQ(config.GetProfiles(), 2);
        BxProfile* anna = config.GetBxProfile("Anna");
        ASSERT_NE(anna, nullptr);
        EXPECT_EQ(anna->GetGender(), 0);
        anna->SetNickname(u"anna\u00DF");
        anna->SetInterfaceVolume(0.125);
        anna->SetTrainingRace(2, "UklERQ==");
        // AddProfile returns the base type, but this configuration creates BxProfile objects,
        // which makes the cast valid.
        BxProfile* cara = static_cast<BxProfile*>(config.AddProfile("Cara"));
        ASSERT_NE(cara, nullptr);
        // Made after Anna's changes, so Cara takes over the volume of 0.125 but neither the
        // nickname nor the ride.
        BxProfile::CopySettings(*cara, *anna);
        config.SetActive("Cara");
        ASSERT_TRUE(config.RemoveProfile("Ben"));
        ASSERT_TRUE(config.Save());
    }
    struct stat status;
    ASSERT_EQ(::stat(path.c_str(), &status), 0);
    // The mask leaves out the file type and keeps the nine permission bits; reading and writing
    // for the owner is all that may be set.
    EXPECT_EQ(status.st_mode & 0777, 0600u);

    BxProfileConfig again;
    ASSERT_TRUE(again.Init(Wm3::LoadWritableXmlDocument(path.c_str())));
    ASSERT_EQ(again.GetProfiles(), 2);
    EXPECT_EQ(std::string(again.GetActive()), "Cara");
    // The index follows the order in the file. With Ben removed, Cara moves up to index 1.
    const BxProfile* anna = again.GetBxProfile(0);
    const BxProfile* cara = again.GetBxProfile(1);
    EXPECT_EQ(std::string(anna->GetId()), "Anna");
    EXPECT_EQ(anna->GetNickname(), u"anna\u00DF");
    EXPECT_EQ(anna->GetInterfaceVolume(), 0.125);
    String ride;
    EXPECT_TRUE(anna->GetTrainingRace(2, ride));
    EXPECT_EQ(std::string(ride), "UklERQ==");
    EXPECT_EQ(std::string(cara->GetId()), "Cara");
    EXPECT_EQ(cara->GetInterfaceVolume(), 0.125);
    EXPECT_EQ(cara->GetNickname(), u"");
    EXPECT_EQ(again.GetBxProfile("Ben"), nullptr);
}

}  // namespace
