/*
 * Runs the real game program as a child process and judges it from outside, by its exit code, its
 * log and the files it leaves. A test first prepares a GameInstallation, with a scrambled
 * AppConfig.xml and sometimes a damaged or unusual profile file, then calls Run, which returns
 * when the program has ended. Only after that are the log and ProfileConfig.xml read. Each
 * installation has its own directory, so tests and table cases share no state.
 */
#include "GameTestSupport.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <ctime>

#include <string>
#include <vector>

namespace {

using Arguments = std::vector<std::string>;

// Edition and language are both required for a start, and -headless with a frame count replaces
// the window, so the program ends by itself after 3 frames.
const Arguments kHeadlessStart{"-edition", "1", "-language", "en", "-headless", "3"};

// The profile elements of the file: their names in order, and the active name.
struct ProfileList
{
    std::vector<std::string> names;
    std::string active;
};

// Reads the profiles back from disk, so it shows what the program saved and not what it held in
// memory. A file that is missing or cannot be parsed gives an empty list, and a missing attribute
// gives an empty text.
ProfileList ReadProfiles(const GameInstallation& game)
{
    ProfileList list;
    const auto document = game.ReadProfileFile();
    if (!document)
        return list;
    const TiXmlElement* root = document->RootElement();
    list.active = root->Attribute("active") ? root->Attribute("active") : "";
    for (const TiXmlElement* p = root->FirstChildElement("profile"); p; p = p->NextSiblingElement("profile"))
        list.names.push_back(p->Attribute("name") ? p->Attribute("name") : "");
    return list;
}

TEST(GameProgram, HeadlessStartLogsTheEditionRunsTheFramesAndSavesTheFirstProfile)
{
    GameInstallation game;
    game.Install("AppConfig.xml", kAppConfigXml);
    ASSERT_EQ(game.Run(kHeadlessStart), 0);

    EXPECT_TRUE(game.Logged("Starting System"));
    EXPECT_TRUE(game.Logged("Edition=1"));
    EXPECT_TRUE(game.Logged("display 1024x768, 32 bits, 60 Hz, windowed, colour format 3 (headless: nothing is shown)"));
    EXPECT_TRUE(game.Logged("got no versionhash "));
    EXPECT_TRUE(game.Logged("headless: ran 3 frames, application time 0.050000 s"));
    EXPECT_TRUE(game.Logged("System stopped with exit code 0"));
    // This has to be checked before the second start below, which does log the developer line.
    EXPECT_FALSE(game.LogHolds("DEVELOPER"));

    const ProfileList profiles = ReadProfiles(game);
    EXPECT_EQ(profiles.names, std::vector<std::string>{"Spieler1"});
    EXPECT_EQ(profiles.active, "Spieler1");
    struct stat status;
    ASSERT_EQ(::stat(game.PathOf("ProfileConfig.xml").c_str(), &status), 0);
    // Only the owner may read and write the saved profiles.
    EXPECT_EQ(status.st_mode & 0777, 0600u);

    // A second start keeps the profile file as it is.
    ASSERT_EQ(game.Run({"-edition", "2", "-language", "de", "-headless", "1", "-developer", "1"}), 0);
    EXPECT_TRUE(game.Logged("Edition=2"));
    EXPECT_TRUE(game.Logged("!!!DEVELOPER MODE!!!"));
    EXPECT_EQ(ReadProfiles(game).names, std::vector<std::string>{"Spieler1"});
}

TEST(GameProgram, StartUpFailuresLogTheirMessageAndEndWithAnError)
{
    struct Case
    {
        const char* name;
        bool appConfig;
        Arguments arguments;
        std::string message;
        int exitCode;
    };
    // Exit code 1 goes with missing configuration or arguments, 2 with a start that finds no
    // display, and 0 with a normal end. The last case shows that validation mode needs only the
    // track: without -tournamentid the tournament is logged as -1.
    const std::vector<Case> cases{
        {"no AppConfig.xml", false, kHeadlessStart, "could not load application configuration", 1},
        {"no edition", true, {"-language", "en", "-headless", "1"}, "missing parameter edition", 1},
        {"edition not a number", true, {"-edition", "one", "-language", "en", "-headless", "1"},
         "missing parameter edition", 1},
        {"no language", true, {"-edition", "1", "-headless", "1"}, "missing argument language", 1},
        {"language without value", true, {"-edition", "1", "-headless", "1", "-language"},
         "missing argument language", 1},
        {"validation mode without track", true,
         {"-edition", "1", "-language", "en", "-initialmode", "validationmode", "-tournamentid", "4", "-headless", "1"},
         "can not open validation mode, missing parameter trackid", 1},
        {"tv mode without track", true, {"-edition", "1", "-language", "en", "-initialmode", "tvmode", "-headless", "1"},
         "can not open tvmode, missing parameter trackid", 1},
        {"no headless driver", true, {"-edition", "1", "-language", "en"},
         "start-up failed: there is no display for a window; start with -headless <frames>", 2},
        {"validation mode with track", true,
         {"-edition", "1", "-language", "en", "-initialmode", "validationmode", "-trackid", "1", "-headless", "1"},
         "validation mode on track 1, tournament -1", 0},
    };
    for (const Case& c : cases)
    {
        // A new installation for each case keeps the messages of one run out of the log of the
        // next.
        GameInstallation game;
        if (c.appConfig)
            game.Install("AppConfig.xml", kAppConfigXml);
        EXPECT_EQ(game.Run(c.arguments), c.exitCode) << c.name;
        EXPECT_TRUE(game.Logged(c.message)) << c.name;
        EXPECT_TRUE(game.Logged("System stopped with exit code " + std::to_string(c.exitCode))) << c.name;
    }
}

TEST(GameProgram, ACutOffProfileFileIsKeptAsideAndAFreshOneMade)
{
    GameInstallation game;
    game.Install("AppConfig.xml", kAppConfigXml);
    const std::string whole =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<profileconfig active=\"Anna\">\n"
        "  <profile name=\"Anna\"><player nickname=\"anna\"/></profile>\n</profileconfig>\n";
    // The text has 145 bytes and its first two lines take 69, so the cut at 72 falls just after
    // the opening root tag. The root element is never closed, which makes the file unreadable as
    // XML.
    const std::string cut = whole.substr(0, whole.size() / 2);
    game.WriteFile("ProfileConfig.xml", cut);

    ASSERT_EQ(game.Run(kHeadlessStart), 0);

    std::string aside;
    for (const std::string& name : game.ListNames())
    {
        // The part of the name after "bad-" is chosen by the program, so the file is found by its
        // prefix.
        if (name.rfind("ProfileConfig.xml.bad-", 0) == 0)
            aside = name;
    }
    ASSERT_FALSE(aside.empty());
    // The file set aside must hold the same bytes as before, so that nothing the player had is
    // lost.
    EXPECT_EQ(game.ReadFile(aside), cut);
    EXPECT_TRUE(game.LogHolds("ProfileConfig.xml could not be read as XML; it was kept as " + aside));
    const ProfileList profiles = ReadProfiles(game);
    EXPECT_EQ(profiles.names, std::vector<std::string>{"Spieler1"});
    EXPECT_EQ(profiles.active, "Spieler1");
}

TEST(GameProgram, AFifoInThePlaceOfTheProfileFileEndsTheStartWithALogLine)
{
    GameInstallation game;
    game.Install("AppConfig.xml", kAppConfigXml);
    // Opening a FIFO for reading normally blocks until a writer appears, so the program has to
    // check the file type first or this run would not end. For the same reason ReadProfiles must
    // not be called in this test.
    ASSERT_EQ(::mkfifo(game.PathOf("ProfileConfig.xml").c_str(), 0600), 0);
    EXPECT_EQ(game.Run(kHeadlessStart), 1);
    EXPECT_TRUE(game.LogHolds("ProfileConfig.xml is not a regular file (a folder, a FIFO or a device); it is not read"));
    EXPECT_TRUE(game.Logged("could not load profile configuration"));
}

TEST(GameProgram, TheStartRemovesTheTemporaryFileOfAKilledSave)
{
    GameInstallation game;
    game.Install("AppConfig.xml", kAppConfigXml);
    game.WriteFile("ProfileConfig.xml.tmp-k1lLed", "<profileconfig><profile name=\"half");
    // The first entry leaves the access time alone and the second sets the modification time back
    // by an hour, so the file does not look like a save still in progress.
    const struct timespec old[2] = {{0, UTIME_OMIT}, {std::time(nullptr) - 3600, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, game.PathOf("ProfileConfig.xml.tmp-k1lLed").c_str(), old, 0), 0);
    ASSERT_EQ(game.Run(kHeadlessStart), 0);
    EXPECT_TRUE(game.LogHolds("removed ProfileConfig.xml.tmp-k1lLed, left behind by a save of ProfileConfig.xml"));
    for (const std::string& name : game.ListNames())
        EXPECT_EQ(name.find(".tmp-"), std::string::npos) << name;
}

TEST(GameProgram, AStaleActiveProfileGivesWayToTheFirstProfile)
{
    GameInstallation game;
    game.Install("AppConfig.xml", kAppConfigXml);
    game.WriteFile("ProfileConfig.xml",
                   "<profileconfig active=\"Nobody\"><profile name=\"Anna\"/><profile name=\"Ben\"/></profileconfig>");
    ASSERT_EQ(game.Run(kHeadlessStart), 0);
    EXPECT_TRUE(game.Logged("the active profile \"Nobody\" does not exist; \"Anna\" becomes active"));
    const ProfileList profiles = ReadProfiles(game);
    EXPECT_EQ(profiles.names, (std::vector<std::string>{"Anna", "Ben"}));
    // The replacement is also written to the file, so the next start finds a valid active profile.
    EXPECT_EQ(profiles.active, "Anna");
}

}  // namespace
