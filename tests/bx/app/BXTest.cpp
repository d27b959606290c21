/*
 * Exercises the application object through its start phases, mode changes and sound. The first two
 * tests build a BX directly; the others share a fixture that makes a game installation the working
 * directory and keeps the application inside it until tear-down. The fixture tests install
 * AppConfig.xml and what else they need, call PreStartup, go on to Startup or PostStartup where
 * the checked state needs it, and then query the application. Warnings are read from a captured
 * log, and the click is measured in samples rendered by a loopback device.
 */
#include "bx/app/BX.h"
#include "bx/race/RaceMode.h"

#include "tests/support/LogCapture.h"
#include "GameTestSupport.h"
#include "base/options/Command.h"
#include "platform/arbor/app/ArkSystem.h"
#include "platform/wm3/renderer/Renderer.h"
#include "tests/support/FakeWatchdog.h"
#include "tests/support/SoundSignals.h"
#include "platform/arbor/sound/SoundSystem.h"
#include "platform/bass/BassLoopback.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using Wm3::String;

// Reports its own destruction through a flag in the test, so a test can see in which step the
// application deletes the mode. Everything else is inherited from RaceMode.
class LifetimeMode : public RaceMode
{
public:
    explicit LifetimeMode(bool& destroyed) : m_destroyed(destroyed) {}
    ~LifetimeMode() override { m_destroyed = true; }

private:
    // A reference to the test's variable, because the result is read when the mode itself no
    // longer exists.
    bool& m_destroyed;
};

// Deleting a race mode is deferred. SetMode only changes the current mode; the next heart beat
// finds that mpRaceMode is no longer current and resets it. The three checks of the flag cover a
// heart beat with the race current, the switch itself, and the heart beat after the switch.
TEST(BX, ARaceModeIsDestroyedInTheFirstHeartBeatAfterAnotherModeIsCurrent)
{
    // The menu outlives the application, which leaves its current mode when
    // it ends.
    Wm3::Mode menu;
    // Locals are destroyed in reverse order of declaration, so placing this below the menu makes
    // the application go first.
    BX application;
    bool destroyed = false;
    application.mpRaceMode = std::make_unique<LifetimeMode>(destroyed);
    // mpRaceMode keeps the ownership and SetMode gets a plain pointer, so the owner must not be
    // reset while this mode is still current.
    application.SetMode(application.mpRaceMode.get());
    application.HeartBeat(0.1);
    EXPECT_FALSE(destroyed);
    application.SetMode(&menu);
    EXPECT_FALSE(destroyed);
    application.HeartBeat(0.2);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(application.mpRaceMode, nullptr);
    EXPECT_EQ(application.GetCurrentMode(), &menu);
}

// PostStartup asks the watchdog for the hash and judges it by length alone: 31 and 33 characters
// are refused, while 32 characters that are no hexadecimal number are kept.
TEST(BX, TheVersionHashIsKeptOnlyWithThirtyTwoCharacters)
{
    struct Case
    {
        // False builds the system without a watchdog, so there is nobody to ask and the fake's
        // timeout has to stay 0.
        bool linked;
        std::string hash;
        bool kept;
    };
    const Case cases[] = {
        {true, std::string(32, 'a'), true},
        {true, "not hex at all, but 32 of them!!", true},
        {true, std::string(31, 'a'), false},
        {true, std::string(33, 'a'), false},
        {true, "", false},
        {false, "", false},
    };
    for (const Case& c : cases)
    {
        // New for each case, so the parameters and the recorded timeout belong to this case alone.
        FakeWatchdog watchdog;
        // An empty hash is not entered at all, so the linked case with "" stands for a watchdog
        // that does not know the parameter.
        if (!c.hash.empty())
            watchdog.parameters["versionhash"] = c.hash;
        Wm3::ArkSystem system(nullptr, c.linked ? &watchdog : nullptr);
        BX application;
        // An old value shows that a refused hash empties the member instead of leaving it as it
        // was.
        application.mVersionHash = "stale";
        LogCapture log;
        Wm3::Command command("game");
        application.PostStartup(command);
        EXPECT_EQ(std::string(application.mVersionHash), c.kept ? c.hash : "") << c.hash;
        // A refused hash is logged too. With 31 characters the line is "got no versionhash "
        // followed by those 31 characters, and with no hash it ends after the space.
        EXPECT_TRUE(log.Contains((c.kept ? "got versionhash " : "got no versionhash ") + c.hash)) << c.hash;
        EXPECT_EQ(watchdog.timeout, c.linked ? BX::VERSION_HASH_TIMEOUT : 0);
    }
}

// The application started up in an installation that is the working
// directory, as the game runs.
class InstalledBX : public testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes the test framework skip the test body, so no test goes on
        // in the wrong directory.
        ASSERT_NE(::getcwd(m_previous, sizeof(m_previous)), nullptr);
        ASSERT_EQ(::chdir(game.GetDirectory().c_str()), 0);
        // Built here and not as an initialised member, because members are constructed before
        // SetUp runs, when the working directory is still the old one.
        m_application = std::make_unique<BX>();
    }
    // The application saves its profile file when it goes, so it goes while
    // the installation is still the working directory.
    void TearDown() override
    {
        m_application.reset();
        // The working directory belongs to the whole process, so later tests would otherwise start
        // in this installation.
        ASSERT_EQ(::chdir(m_previous), 0);
    }

    // Runs the first start phase with the file access of the fixture's system. AppConfig.xml has
    // to be installed before this call, since it is read and judged here.
    bool PreStartup(const char* commandLine)
    {
        Wm3::Command command(commandLine);
        return application().PreStartup(system.GetFileIO(), command);
    }

    BX& application() { return *m_application; }
    // A new application object in the same installation.
    void Restart() { m_application = std::make_unique<BX>(); }

    GameInstallation game;
    FakeWatchdog watchdog;
    // Keeps a pointer to the watchdog, which is therefore declared above it and destroyed after
    // it.
    Wm3::ArkSystem system{nullptr, &watchdog};

private:
    std::unique_ptr<BX> m_application;
    char m_previous[4096] = {};
};

TEST_F(InstalledBX, TheStringTableSpeaksTheContextsLanguageAndEdition)
{
    game.Install("AppConfig.xml", kAppConfigXml);
    game.Install("strings.xml", "<strings fallback=\"en\"><string key=\"hi\" en=\"Hello\" de=\"Hallo\"/>"
                                "<string key=\"hi\" edition=\"2\" de=\"Hallo Demo\"/></strings>");
    // The option gives the edition as the number 2. The context translates it to the name "demo"
    // from AppConfig.xml, while the string table below keeps the number.
    ASSERT_TRUE(PreStartup("game -edition 2 -language de"));
    String value;
    EXPECT_TRUE(application().GetAppContext()->Get("edition", value));
    EXPECT_EQ(std::string(value), "demo");
    EXPECT_TRUE(application().GetAppContext()->Get("language", value));
    EXPECT_EQ(std::string(value), "de");

    const auto table = application().CreateStringTable(system.GetFileIO());
    std::u16string text;
    EXPECT_TRUE(table->GetText("hi", text));
    // Two entries have the key "hi" and a German text. The one marked with edition 2 wins over the
    // general "Hallo".
    EXPECT_EQ(text, u"Hallo Demo");
    EXPECT_EQ(table->GetDefaultEdition(), "2");
    EXPECT_EQ(table->GetDefaultLanguage(), "de");
}

TEST_F(InstalledBX, AnAppConfigThatDoesNotFitTheStartIsNamedInAWarning)
{
    std::string otherRoot = kAppConfigXml;
    // Renames the opening and the closing root tag, told apart by the slash in second place. If a
    // tag were missing from the text, find would give npos and replace would throw.
    for (const char* tag : {"<appconfig>", "</appconfig>"})
        otherRoot.replace(otherRoot.find(tag), std::strlen(tag), tag[1] == '/' ? "</config>" : "<config>");
    struct Case
    {
        std::string appConfig;
        const char* edition;
        const char* warning;  // null: none
        const char* name;     // the edition name of the application context
    };
    // PreStartup succeeds in each case. A refused edition leaves an empty name in the context,
    // whereas the renamed root still yields "full" because its children are read as usual.
    const std::vector<Case> cases = {
        {kAppConfigXml, "2", nullptr, "demo"},
        {"<appconfig><tracks/></appconfig>", "1",
         "AppConfig.xml has no editions, so edition 1 is unknown; the start goes on without an edition name", ""},
        {kAppConfigXml, "99",
         "AppConfig.xml has no edition 99 (its editions: 1, 2); the start goes on without an edition name", ""},
        {"<appconfig><editions><edition id=\"3\" onlinemodes=\"0\"/></editions></appconfig>", "3",
         "AppConfig.xml: edition 3 lacks its \"name\" or \"onlinemodes\"; the start goes on with what it has", ""},
        {otherRoot, "1",
         "AppConfig.xml: the root element is <config>, not <appconfig>; its elements are read as they are", "full"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.edition);
        Restart();
        game.Install("AppConfig.xml", c.appConfig);
        // Begins after Restart, so whatever the previous application logs on its way out is not
        // taken for a message of this start.
        LogCapture log;
        ASSERT_TRUE(PreStartup(("game -language en -edition " + std::string(c.edition)).c_str()));
        EXPECT_EQ(log.Contains("AppConfig.xml"), c.warning != nullptr);
        if (c.warning)
        {
            EXPECT_TRUE(log.Contains(c.warning));
        }
        String name;
        EXPECT_TRUE(application().GetAppContext()->Get("edition", name));
        EXPECT_EQ(std::string(name), c.name);
    }
}

TEST_F(InstalledBX, AMissingStringsFileGivesAnEmptyTable)
{
    game.Install("AppConfig.xml", kAppConfigXml);
    ASSERT_TRUE(PreStartup("game -edition 1 -language en"));
    // Opened after PreStartup, so the message must come from CreateStringTable, which still
    // returns a usable table.
    LogCapture log;
    const auto table = application().CreateStringTable(system.GetFileIO());
    std::u16string text;
    EXPECT_FALSE(table->GetText("hi", text));
    EXPECT_TRUE(log.Contains("strings.xml is missing or unreadable"));
}

// A scene counts only if the track entry is accepted and scene/<track name>/scene.wmof exists. An
// empty checkpoints element is enough for acceptance, as track 1 shows.
TEST_F(InstalledBX, TrackScenesNeedTheTrackAndItsSceneFile)
{
    game.Install("AppConfig.xml",
                 "<appconfig><tracks>"
                 "<track id=\"1\" name=\"alps\" skybox=\"s\" startposition=\"0\"><checkpoints/></track>"
                 "<track id=\"2\" name=\"dunes\" skybox=\"s\" startposition=\"0\"><checkpoints/></track>"
                 "<track id=\"3\" name=\"moor\" skybox=\"s\" startposition=\"0\"/>"
                 "</tracks></appconfig>");
    game.Install("scene/alps/scene.wmof", "any");
    // With its scene file present, track 3 can only fail because of its missing checkpoints
    // element.
    game.Install("scene/moor/scene.wmof", "any");
    ASSERT_TRUE(PreStartup("game -edition 1 -language en"));
    EXPECT_TRUE(application().HasTrackScene(1));
    EXPECT_FALSE(application().HasTrackScene(2));  // no scene file
    EXPECT_FALSE(application().HasTrackScene(3));  // refused: no checkpoints
    EXPECT_FALSE(application().HasTrackScene(4));
}

TEST_F(InstalledBX, TheActiveProfileIsChosenByName)
{
    game.Install("AppConfig.xml", kAppConfigXml);
    // Ben is active but second in the file, so a choice by position would be noticed.
    game.WriteFile("ProfileConfig.xml",
                   "<profileconfig active=\"Ben\"><profile name=\"Anna\"/><profile name=\"Ben\"/></profileconfig>");
    ASSERT_TRUE(PreStartup("game -edition 1 -language en -tvmode 1 -developer 0"));
    EXPECT_TRUE(application().mTvMode);
    EXPECT_FALSE(application().mDeveloper);
    ASSERT_NE(application().GetActiveProfile(), nullptr);
    EXPECT_EQ(std::string(application().GetActiveProfile()->GetId()), "Ben");
    // An unknown name is refused and the active profile stays.
    EXPECT_FALSE(application().SetActiveProfile("Nobody"));
    EXPECT_EQ(std::string(application().GetActiveProfile()->GetId()), "Ben");
    EXPECT_TRUE(application().SetActiveProfile("Anna"));
    EXPECT_EQ(std::string(application().GetActiveProfile()->GetId()), "Anna");
    Wm3::Command command("game");
    EXPECT_TRUE(application().PostStartup(command));
}

TEST_F(InstalledBX, StartUpSetsUpTheDisplayOfTheSystemConfigurationAndItsBackground)
{
    game.Install("AppConfig.xml", kAppConfigXml);
    game.WriteFile("SystemConfig.xml", "<systemconfig><attribute name=\"resolution\" selected=\"800 x 600\"/>"
                                       "<attribute name=\"colordepth\" selected=\"16\"/></systemconfig>");
    ASSERT_TRUE(PreStartup("game -edition 1 -language en"));
    EXPECT_FALSE(application().IsFirstStart());
    // The renderer comes from Startup, so it must not be used between PreStartup and that call.
    EXPECT_EQ(application().GetRenderer(), nullptr);
    ASSERT_TRUE(application().Startup(&system));
    // The text "800 x 600" has to arrive as two separate numbers.
    EXPECT_EQ(system.GetScreenWidth(), 800);
    EXPECT_EQ(system.GetScreenHeight(), 600);
    EXPECT_EQ(system.GetBufferParams().ColorFormat, Wm3::BufferParams::COLOR_FORMAT_16_BIT);
    ASSERT_NE(application().GetRenderer(), nullptr);
    Wm3::Command command("game");
    EXPECT_TRUE(application().PostStartup(command));
    EXPECT_EQ(application().GetRenderer()->GetBackgroundColor(), Wm3::ColorRGB(0.31f, 0.38f, 0.22f));
}

}  // namespace

namespace {

// The click the GUI plays for every button, heard through the loopback
// device, at the profile's volumes.
TEST_F(InstalledBX, TheClickSoundPlaysAtTheProfilesVolumes)
{
    game.Install("AppConfig.xml", kAppConfigXml);
    const std::vector<unsigned char> kClick = SoundSignals::EncodeWav(SoundSignals::Sine(2000.0f, 0.1f, 44100), 44100);
    game.Install("sounds/schaltclick.wav", std::string(kClick.begin(), kClick.end()));
    ASSERT_TRUE(PreStartup("game -edition 1 -language en"));
    Wm3::SystemConfigBase kConfig;
    kConfig.SetSelectedOptionString("sound", "SpatialMixer");
    kConfig.SetSelectedOptionString("sounddevice", "2");
    Wm3::SoundSystem kSound(system.GetFileIO(), kConfig);
    // The application reaches the sound through the system, so the system must hand out the
    // renderer of this very sound system.
    ASSERT_EQ(system.GetSoundRenderer(), kSound.GetRenderer());
    ASSERT_NE(application().GetActiveProfile(), nullptr);
    // Differs from the global volume of 0.8, so leaving out either factor changes the level.
    application().GetActiveProfile()->SetInterfaceVolume(0.5);
    Wm3::Command command("game");
    application().PostStartup(command);
    ASSERT_NE(application().mpClickChannel, nullptr);

    // The expected level is 0.5 * 0.8 * 0.5 = 0.2 as amplitude, or about 0.141 as the root mean
    // square of a sine. The hypotenuse of both channels adds their power, which gives the level of
    // the whole centred sound.
    SoundSignals::Render kRender;
    kRender.Rate = BassLoopbackGetRate();
    // Two channels per frame, so 2205 frames need 4410 samples.
    kRender.Frames.resize(2 * 2205);
    application().PlayClickSound();
    kSound.RunFrame(1.1);
    ASSERT_TRUE(BassLoopbackRender(kRender.Frames.data(), 2205));
    // Interface volume 0.5 times global volume 0.8 of a 0.5 sine, centred.
    EXPECT_NEAR(std::hypot(kRender.Rms(0), kRender.Rms(1)), 0.5 * 0.8 * 0.5 / std::sqrt(2.0), 0.03);
    // The sound system is local to this test while the application lives until TearDown, so the
    // channel is released while its sound system still exists.
    application().ReleaseSounds();
    EXPECT_EQ(application().mpClickChannel, nullptr);
}

}  // namespace

namespace {

// The race starters' common end: a mode that takes its track becomes the
// current race mode; one that does not is destroyed and the current mode
// stays; the race mode a new one replaces goes at the next heart beat,
// never inside the call (a starter may run in the old mode's own handler).
TEST_F(InstalledBX, ARaceModeReplacesTheCurrentOneOnlyWhenItTakesItsTrack)
{
    game.Install("AppConfig.xml", kAppConfigXml);
    ASSERT_TRUE(PreStartup("game -edition 1 -language en"));
    system.SetApplication(&application());
    bool bFirstGone = false, bRefusedGone = false, bSecondGone = false;

    ASSERT_TRUE(application().ReplaceRaceMode(std::make_unique<LifetimeMode>(bFirstGone), 1, RaceData::Training));
    RaceMode* pkFirst = application().mpRaceMode.get();
    EXPECT_EQ(application().GetCurrentMode(), pkFirst);
    EXPECT_EQ(pkFirst->GetTrackName(), "alps");

    // Track 99 is unknown. The refused mode was handed over by unique_ptr and is already destroyed
    // when the call returns.
    EXPECT_FALSE(
        application().ReplaceRaceMode(std::make_unique<LifetimeMode>(bRefusedGone), 99, RaceData::Training));
    EXPECT_TRUE(bRefusedGone);
    EXPECT_EQ(application().GetCurrentMode(), pkFirst);
    EXPECT_FALSE(bFirstGone);

    ASSERT_TRUE(application().ReplaceRaceMode(std::make_unique<LifetimeMode>(bSecondGone), 1, RaceData::Training));
    // The old mode has left mpRaceMode but is still alive, so its address cannot have been reused
    // and comparing the pointers is meaningful.
    EXPECT_NE(application().mpRaceMode.get(), pkFirst);
    EXPECT_EQ(application().GetCurrentMode(), application().mpRaceMode.get());
    EXPECT_FALSE(bFirstGone);
    application().HeartBeat(0.1);
    EXPECT_TRUE(bFirstGone);
    EXPECT_FALSE(bSecondGone);

    application().SetMode(nullptr);
    // The system is a fixture member and outlives the application, which TearDown destroys, so it
    // must not keep this pointer.
    system.SetApplication(nullptr);
}

}  // namespace
