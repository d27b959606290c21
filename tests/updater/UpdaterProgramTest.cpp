// The Updater program as a player and a releaser meet it: the packing tool
// builds release 1 and release 2 of a small installation, the test update
// server serves them on 127.0.0.1, and updater.exe updates an installation
// of release 1 (renewing itself), starts the game watched and reports its
// crash through the URL opener.
#include "base/random/ScrambleBuffer.h"
#include "platform/os/ChildProcess.h"
#include "platform/os/Clock.h"
#include "platform/os/FileDescriptor.h"
#include "tests/support/ScratchDirectory.h"
#include "tests/updater/UpdateSite.h"
#include "tests/updater/WorkingDirectory.h"
#include "tools/update_server/UpdateTestServer.h"

#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<unsigned char>;

// A missing file reads as empty, so callers can poll a log that has not been created yet.
Bytes ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

std::string ReadText(const std::string& path)
{
    const Bytes bytes = ReadBytes(path);
    return std::string(bytes.begin(), bytes.end());
}

void WriteBytes(const std::string& path, const Bytes& bytes)
{
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A newly written file has no execute permission, so programs get mode 0750 here. The test for
    // .exe stands in for a list of programs.
    if (path.size() > 4 && path.substr(path.size() - 4) == ".exe")
        fs::permissions(path, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
}

Bytes TextBytes(const std::string& text)
{
    return Bytes(text.begin(), text.end());
}

// Starts program in directory with arguments; 0 when it runs.
int Start(const std::string& directory, const std::string& program, const std::vector<std::string>& arguments,
        const std::vector<std::string>& environment, Os::ChildProcess& child)
{
    // The child inherits the working directory, so it has to be set before the start. Relative
    // arguments such as template.txt and the program's own updater.log then refer to directory.
    WorkingDirectory inside(directory);
    // By convention the first argument is the program's own path; the caller's arguments follow
    // it.
    std::vector<std::string> argv{program};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    if (child.Start(program, argv, environment, {}) != 0)
        return -1;
    return 0;
}

// Runs program to its end; its exit status (-1 when it did not end
// normally).
int RunToEnd(const std::string& directory, const std::string& program, const std::vector<std::string>& arguments,
             const std::vector<std::string>& environment = {})
{
    Os::ChildProcess child;
    if (Start(directory, program, arguments, environment, child) != 0)
        return -1;
    const Os::ChildStatus status = child.Wait();
    // A child ended by a signal gives -1, as does one that could not be started, so neither can be
    // mistaken for an expected exit code.
    return status.State == Os::ChildStatus::Exited ? status.Value : -1;
}

// Checks every 50 ms and once more after the last wait, so a condition that turns true during the
// final pause still counts. A limit of 5000 gives 100 waits.
bool WaitFor(const std::function<bool()>& condition, int milliseconds)
{
    for (int waited = 0; waited < milliseconds; waited += 50)
    {
        if (condition())
            return true;
        Os::SleepMilliseconds(50);
    }
    return condition();
}

// Ends every Updater working in directory (the chain of renewed programs
// are processes of their own).
void KillUpdatersIn(const std::string& directory)
{
    for (const fs::directory_entry& entry : fs::directory_iterator("/proc"))
    {
        const std::string name = entry.path().filename().string();
        // In /proc the folders with purely numeric names are the processes; the rest is skipped.
        if (name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        std::error_code code;
        // A process may end between the listing and this read, or deny access. The error code form
        // turns both into a skip instead of an exception.
        const fs::path cwd = fs::read_symlink(entry.path() / "cwd", code);
        // The paths are compared as they stand, so directory must be absolute and spelled as the
        // kernel reports it, without symbolic links.
        if (code || cwd != fs::path(directory))
            continue;
        // The arguments in cmdline are separated by zero bytes. They stay in the string, and the
        // search runs across them.
        if (ReadText(entry.path().string() + "/cmdline").find("updater.exe") != std::string::npos)
            ::kill(std::atoi(name.c_str()), SIGKILL);
    }
}

// The two releases of the demo installation: their files, and the folder
// that holds them as trees ("tree1", "tree2").
struct Releases
{
    // Index 0 of m_kTree is release 1 and belongs to "tree1"; index 1 is release 2 and belongs to
    // "tree2". The release parameters of the fixture's methods use the same index from 0.
    std::string m_kRoot;
    FileSet m_kTree[2];
};

class UpdaterProgramTest : public ::testing::Test
{
protected:
    // The trees are built once for the suite, and the tests only read them. What a test changes
    // lies in its own m_kScratch.
    static void SetUpTestSuite()
    {
        s_pkScratch = new ScratchDirectory;
        s_pkReleases = new Releases;
        MakeTrees(*s_pkScratch, *s_pkReleases);
    }

    static void TearDownTestSuite()
    {
        // The releases hold only the path of the scratch folder as text, so the order of these two
        // deletions does not matter to them.
        delete s_pkReleases;
        delete s_pkScratch;
    }

    // Release 1: the programs, two tracks and a data file; release 2: one
    // track changed, a file added, one removed and a new Updater.
    static void MakeTrees(const ScratchDirectory& scratch, Releases& releases)
    {
        const Bytes updater = ReadBytes(UPDATER_EXE);
        const Bytes game = ReadBytes(UPDATE_TEST_GAME);
        FileSet& first = releases.m_kTree[0];
        first["updater.exe"] = updater;
        first["game.exe"] = game;
        first["tracks/alpine.trk"] = TestBytes(300000, 1);
        first["tracks/forest.trk"] = TestBytes(200000, 2);
        first["data/old.txt"] = TextBytes("removed in release 2\n");
        first["AppConfig.xml"] = TextBytes("<config/>\n");
        FileSet second = first;
        // Both size and seed differ from release 1, so this track belongs in the patch, while
        // alpine.trk stays equal in both releases.
        second["tracks/forest.trk"] = TestBytes(210000, 3);
        second["data/new.txt"] = TextBytes("added in release 2\n");
        second.erase("data/old.txt");
        Bytes newUpdater = updater;
        const std::string mark = "release 2 of the updater";
        // Text after the end of an executable is ignored when it is loaded, so the new Updater
        // behaves like the old one but has different bytes and therefore a different hash.
        newUpdater.insert(newUpdater.end(), mark.begin(), mark.end());
        second["updater.exe"] = newUpdater;
        releases.m_kTree[1] = second;
        for (int release = 0; release < 2; ++release)
        {
            // The trees hold plain bytes, as the packing tool reads them through -source; Install
            // writes the scrambled form instead.
            const std::string tree = scratch / ("tree" + std::to_string(release + 1));
            for (const auto& [path, bytes] : releases.m_kTree[release])
                WriteBytes(tree + "/" + path, bytes);
        }
        releases.m_kRoot = scratch.GetPath();
    }

    // Both releases made by the packing tool for the server at host, in the
    // served folder.
    void BuildReleases(const std::string& host)
    {
        const ScratchDirectory& scratch = m_kScratch;
        // The packet URLs contain the server's port, so files built for an earlier server are
        // useless and are removed.
        fs::remove_all(m_kSite);
        const std::string packets = m_kSite + "/game/packets";
        const std::string versions = m_kSite + "/game/versions";
        fs::create_directories(packets);
        fs::create_directories(versions);
        // This serves as the old version file for release 1, which has no predecessor.
        WriteBytes(scratch / "template.txt", TextBytes("ArborVersionFile\r\n0 none/updater.exe\r\n0\r\n"));
        for (int release = 0; release < 2; ++release)
        {
            const std::string tree = s_pkReleases->m_kRoot + "/tree" + std::to_string(release + 1);
            const std::string number = std::to_string(release + 1);
            // The rounds depend on each other: release 1 starts from template.txt and writes
            // r1.txt and r1.hashes, which release 2 then reads as its old version and old hashes.
            std::vector<std::string> arguments{
                "-check", "1", "-language", "en", "-edition", "E", "-endowment", "X", "-game", "game",
                "-release", "1", "-old_version", release == 0 ? "template.txt" : "r1.txt",
                "-new_version", "r" + number + ".txt", "-new_hashes", "r" + number + ".hashes",
                "-source", tree, "-target", packets, "-tag", "r" + number,
                "-url", host + "/game/packets"};
            if (release == 1)
                arguments.insert(arguments.end(), {"-old_hashes", "r1.hashes"});
            // A packing run that refuses its input also ends with 4, as the last test shows, so
            // the exit code alone does not prove success. The version text is checked as well.
            ASSERT_EQ(RunToEnd(scratch.GetPath(), UPDATER_EXE, arguments), 4);
            const std::string text = ReadText(scratch / ("r" + number + ".txt"));
            ASSERT_FALSE(text.empty());
            const Bytes cipher = EncryptVersionFile(text, SharedTestKey());
            WriteBytes(versions + "/r" + number + ".txt.bin", cipher);
            // E and X are the edition and endowment passed above. Both rounds write this name, so
            // after the loop it holds release 2 as the newest version.
            WriteBytes(versions + "/version.E.X.txt.bin", cipher);
        }
    }

    // A server for the site, with both releases built for its port (the
    // packets' URLs name it).
    void Serve(const std::vector<std::string>& faults = {})
    {
        // The old server is ended before the next one starts on the same folder.
        m_pkServer.reset();
        fs::create_directories(m_kSite);
        m_pkServer = std::make_unique<UpdateTestServer>(m_kSite, faults);
        ASSERT_GT(m_pkServer->GetPort(), 0);
        m_kHost = "127.0.0.1:" + std::to_string(m_pkServer->GetPort());
        // The releases can only be built once the server runs, because its port becomes part of
        // their URLs. The server therefore starts on an empty or outdated folder.
        BuildReleases(m_kHost);
    }

    // An installation of a release with its option file.
    void Install(int release, const std::string& extraOptions = "")
    {
        m_kInstallation = m_kScratch / "installation";
        for (const auto& [path, bytes] : InstalledForm(s_pkReleases->m_kTree[release]))
            WriteBytes(m_kInstallation + "/" + path, bytes);
        WriteConfig(extraOptions);
        // The script appends its first argument as a line to opened.txt. The file's absence
        // therefore shows that no URL was opened, and a test that repeats the check has to delete
        // it in between.
        m_kOpener = m_kScratch.Write("opener.sh", "#!/bin/sh\nprintf '%s\\n' \"$1\" >> \"" + (m_kScratch / "opened.txt") +
                                                      "\"\n");
        fs::permissions(m_kOpener, fs::perms::owner_all);
    }

    void WriteConfig(const std::string& extraOptions)
    {
        std::string options = "-language en -edition E -endowment X -game game -execute game.exe -updatehost " +
                              m_kHost + " -publickey " + SharedTestKey().m_kPublicKeyText + " " + extraOptions;
        // A test that passes its own -bugreport replaces this default, so the option appears only
        // once.
        if (extraOptions.find("-bugreport") == std::string::npos)
            options += " -bugreport http://127.0.0.1:9/errorHandler.aspx?";
        Bytes bytes = TextBytes(options);
        // The option file is scrambled in place with its bare name, not its full path. Reading it
        // back takes the same call with the same name.
        ScrambleBuffer("config.bin", bytes.data(), static_cast<int>(bytes.size()));
        WriteBytes(m_kInstallation + "/config.bin", bytes);
    }

    // Starts the installed Updater as a player would; without the display
    // unless screenshots are wanted.
    void StartUpdater(Os::ChildProcess& child, bool bDisplay = false)
    {
        std::vector<std::string> environment{"BX_URL_OPENER=" + m_kOpener};
        if (!bDisplay)
            environment.push_back("DISPLAY=");
        ASSERT_EQ(Start(m_kInstallation, m_kInstallation + "/updater.exe", {}, environment, child), 0);
    }

    // The test game writes under a temporary name and renames the file at the end, so once
    // game_ran.txt exists its content is complete.
    bool GameRan(int milliseconds)
    {
        return WaitFor([this] { return fs::exists(m_kInstallation + "/game_ran.txt"); }, milliseconds);
    }

    // Every file of the release, in installed form, as the installation
    // holds it.
    void ExpectRelease(int release)
    {
        // Only the files named by the release are compared. Others in the installation, such as
        // logs, config.bin or data/old.txt, do not affect the result.
        for (const auto& [path, bytes] : InstalledForm(s_pkReleases->m_kTree[release]))
            EXPECT_EQ(ReadBytes(m_kInstallation + "/" + path), bytes) << path;
    }

    static ScratchDirectory* s_pkScratch;
    static Releases* s_pkReleases;
    ScratchDirectory m_kScratch;
    // Initialised from m_kScratch, so it must stay declared after it.
    std::string m_kSite = m_kScratch / "site";
    std::unique_ptr<UpdateTestServer> m_pkServer;
    std::string m_kHost;
    std::string m_kInstallation;
    std::string m_kOpener;
};

ScratchDirectory* UpdaterProgramTest::s_pkScratch = nullptr;
Releases* UpdaterProgramTest::s_pkReleases = nullptr;

}  // namespace

TEST_F(UpdaterProgramTest, InstallationOfReleaseOneEndsAsReleaseTwoWithTheGameWatched)
{
    // The patch packet is the one that brings the new Updater and the changed track; its name
    // comes from the tag r2.
    Serve({"/game/packets/r2_patch.gar=slow:1.5"});
    Install(0, std::string("-screenshots ") + UPDATER_SCREENSHOTS);
    fs::create_directories(UPDATER_SCREENSHOTS);
    Os::ChildProcess child;
    StartUpdater(child, std::getenv("DISPLAY") != nullptr);
    ASSERT_TRUE(GameRan(90000)) << ReadText(m_kInstallation + "/updater.log");
    // The game can finish its file before the Updater has logged its own end, so the log gets up
    // to five more seconds.
    EXPECT_TRUE(WaitFor([this] { return ReadText(m_kInstallation + "/updater.log").find("return 2") != std::string::npos; }, 5000));
    ExpectRelease(1);
    // The first line is "watched" when the game found BX_WATCHDOG_LINK in its environment; with
    // the line break that is eight characters.
    EXPECT_EQ(ReadText(m_kInstallation + "/game_ran.txt").substr(0, 8), "watched\n");
    // The downloaded Updater was renewed into updater.exe and removed.
    for (const fs::directory_entry& entry : fs::directory_iterator(m_kInstallation))
        EXPECT_EQ(entry.path().filename().string().find("_updater.exe"), std::string::npos) << entry.path();
    // Without crash.flag the game ends with 0, so no error report may be opened.
    EXPECT_FALSE(fs::exists(m_kScratch / "opened.txt"));
    // The option file gained the installation identifier once.
    std::string config = ReadText(m_kInstallation + "/config.bin");
    // Applying the scrambling a second time with the same name restores the plain text.
    ScrambleBuffer("config.bin", config.data(), static_cast<int>(config.size()));
    EXPECT_NE(config.find("\n-installation "), std::string::npos);
}

TEST_F(UpdaterProgramTest, GameCrashOpensTheErrorReportOnlyForHttpAddresses)
{
    Serve();
    for (const bool bHttp : {true, false})
    {
        SCOPED_TRACE(bHttp ? "http" : "file");
        // Both leftovers would falsify the second round: an old game_ran.txt would look like a new
        // start, and an old opened.txt like an opened file address.
        fs::remove_all(m_kScratch / "installation");
        fs::remove(m_kScratch / "opened.txt");
        // Release 2 is already the newest, so the run has nothing to download before it starts the
        // game.
        Install(1, bHttp ? "" : "-bugreport file:///etc/passwd?");
        // The flag makes the test game end with 3, the exit code expected in the URL below.
        WriteBytes(m_kInstallation + "/crash.flag", {});
        Os::ChildProcess child;
        StartUpdater(child);
        const Os::ChildStatus status = child.Wait();
        EXPECT_EQ(status.State, Os::ChildStatus::Exited);
        EXPECT_TRUE(fs::exists(m_kInstallation + "/game_ran.txt"));
        if (!bHttp)
        {
            EXPECT_FALSE(fs::exists(m_kScratch / "opened.txt"));
            continue;
        }
        const std::string url = ReadText(m_kScratch / "opened.txt");
        // A search backwards from position 0 can match only at the start, so this tests the prefix
        // without scanning the rest of the URL.
        EXPECT_EQ(url.rfind("http://127.0.0.1:9/errorHandler.aspx?exitcode=3&versionhash=", 0), 0u) << url;
        EXPECT_NE(url.find("&language=en&edition=E"), std::string::npos) << url;
        EXPECT_NE(url.find("&installation="), std::string::npos) << url;
        // The value starts five characters further on, after "&log=". Three bytes of input fill
        // exactly four base64 characters, so the stream's first three bytes can be compared
        // without decoding the rest.
        const std::size_t log = url.find("&log=");
        ASSERT_NE(log, std::string::npos);
        // The log part is base64 of a bzip2 stream ("BZh").
        EXPECT_EQ(url.substr(log + 5, 4), "Qlpo") << url;
        // The whole address, log included, may have at most 2048 characters.
        EXPECT_LT(url.size(), 2049u);
    }
}

TEST_F(UpdaterProgramTest, KilledDuringRenewalOrUpdateTheNextRunCompletes)
{
    // Each case pairs a name for the failure message with a condition that is polled with the
    // installation's path until the kill is due.
    struct Case
    {
        const char* m_acName;
        // When the Updater is killed.
        std::function<bool(const std::string&)> m_kKillWhen;
    };
    const Case cases[] = {
        {"renewal",
         [](const std::string& installation) {
             for (const fs::directory_entry& entry : fs::directory_iterator(installation))
             {
                 // The leading underscore matters: a downloaded copy such as 123_updater.exe
                 // matches, while the installed updater.exe does not.
                 if (entry.path().filename().string().find("_updater.exe") != std::string::npos)
                     return true;
             }
             return false;
         }},
        {"update",
         [](const std::string& installation) {
             return ReadText(installation + "/updater.log").find("state 6") != std::string::npos;
         }},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.m_acName);
        fs::remove_all(m_kScratch / "installation");
        // Slowing the patch packet stretches the run, which leaves time to notice the condition
        // and kill the Updater before it finishes.
        Serve({"/game/packets/r2_patch.gar=slow:3"});
        Install(0);
        Os::ChildProcess child;
        StartUpdater(child);
        ASSERT_TRUE(WaitFor([&] { return test.m_kKillWhen(m_kInstallation); }, 60000));
        // The process started here may already have handed over to a renewed copy, so killing only
        // child could leave another Updater at work.
        KillUpdatersIn(m_kInstallation);
        child.Wait();
        EXPECT_FALSE(fs::exists(m_kInstallation + "/game_ran.txt"));
        // Every program is whole: the old or the new one.
        const Bytes updater = ReadBytes(m_kInstallation + "/updater.exe");
        EXPECT_TRUE(updater == s_pkReleases->m_kTree[0].at("updater.exe") ||
                    updater == s_pkReleases->m_kTree[1].at("updater.exe"));

        // The installation is kept as the kill left it; only the server is replaced, now without
        // the slow packet.
        Serve();
        // The new server may have another port, and the option file still names the old one.
        WriteConfig("");
        Os::ChildProcess again;
        StartUpdater(again);
        ASSERT_TRUE(GameRan(90000)) << ReadText(m_kInstallation + "/updater.log");
        ExpectRelease(1);
    }
}

TEST_F(UpdaterProgramTest, DeleteRemovesOnlyABareFileNameOfTheInstallation)
{
    Serve();
    Install(1);
    // This file lies beside the installation folder, exactly where "../victim.txt" leads from
    // inside it.
    WriteBytes(m_kScratch / "victim.txt", TextBytes("outside"));
    WriteBytes(m_kInstallation + "/123_updater.exe", TextBytes("a renewed copy"));
    // Of the four names only 123_updater.exe may be deleted: the first leads out of the folder,
    // and the last two belong to the installation.
    for (const char* name : {"../victim.txt", "123_updater.exe", "updater.exe", "config.bin"})
    {
        // Removing the file from the previous round makes its existence below prove that this run
        // started the game, whatever became of the deletion.
        fs::remove(m_kInstallation + "/game_ran.txt");
        Os::ChildProcess child;
        ASSERT_EQ(Start(m_kInstallation, m_kInstallation + "/updater.exe", {"-delete", name},
                        {"BX_URL_OPENER=" + m_kOpener, "DISPLAY="}, child),
                  0);
        child.Wait();
        EXPECT_TRUE(fs::exists(m_kInstallation + "/game_ran.txt")) << name;
    }
    // Checked once after the four runs, so a later run that removed a wrong file would be noticed
    // too.
    EXPECT_TRUE(fs::exists(m_kScratch / "victim.txt"));
    EXPECT_FALSE(fs::exists(m_kInstallation + "/123_updater.exe"));
    EXPECT_TRUE(fs::exists(m_kInstallation + "/updater.exe"));
    EXPECT_TRUE(fs::exists(m_kInstallation + "/config.bin"));
}

TEST_F(UpdaterProgramTest, ASecondWindowRunOnTheInstallationEndsWithoutTouchingIt)
{
    // No server: the run must end before it asks one.
    m_kHost = "127.0.0.1:9";
    Install(0);
    // The descriptor has to stay open until the Updater has ended, because closing it would
    // release the lock.
    const Os::FileDescriptor lock(::open((m_kInstallation + "/updater.lock").c_str(), O_RDWR | O_CREAT, 0644));
    // An flock lock belongs to the open file description, so the Updater, which opens the file
    // itself, is held off by it.
    ASSERT_EQ(::flock(lock.Get(), LOCK_EX), 0);
    Os::ChildProcess child;
    StartUpdater(child);
    const Os::ChildStatus status = child.Wait();
    EXPECT_EQ(status.Value, 4);
    EXPECT_NE(ReadText(m_kInstallation + "/updater.log").find("Another Updater is still running"), std::string::npos);
    EXPECT_FALSE(fs::exists(m_kInstallation + "/game_ran.txt"));
    // Release 1 must be intact, so the refused run has neither updated nor damaged a file.
    ExpectRelease(0);
}

TEST_F(UpdaterProgramTest, CheckRunsEndWithTheResultAsExitCode)
{
    Serve();
    // Release 1 has an outdated Updater, which gives 5 while hashes are compared. With -nohash 1
    // that comparison is skipped and the outdated files give 1. Release 2 is up to date and gives
    // 0.
    const struct
    {
        int m_iRelease;
        const char* m_acNoHash;
        int m_iExitCode;
    } cases[] = {{0, "0", 5}, {0, "1", 1}, {1, "0", 0}};
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.m_iExitCode);
        fs::remove_all(m_kScratch / "installation");
        Install(test.m_iRelease);
        // The options are passed on the command line, and the call waits for the end because the
        // exit code is the result.
        EXPECT_EQ(RunToEnd(m_kInstallation, m_kInstallation + "/updater.exe",
                           {"-check", "1", "-language", "en", "-edition", "E", "-endowment", "X", "-game", "game",
                            "-nohash", test.m_acNoHash, "-updatehost", m_kHost, "-publickey",
                            SharedTestKey().m_kPublicKeyText},
                           {"DISPLAY="}),
                  test.m_iExitCode);
        // A check only reports, so even the up-to-date installation must not start the game.
        EXPECT_FALSE(fs::exists(m_kInstallation + "/game_ran.txt"));
    }
}

TEST_F(UpdaterProgramTest, PackingToolRefusesAPathItCannotStoreAndWritesNothing)
{
    const std::string tree = m_kScratch / "tree";
    WriteBytes(tree + "/tracks/good.trk", TextBytes("good"));
    // One acceptable file stands beside the bad one, so the test also shows that the tool does not
    // store the good part alone.
    WriteBytes(tree + "/tracks/bad name.trk", TextBytes("a blank cannot stand in a hash list"));
    WriteBytes(m_kScratch / "template.txt", TextBytes("ArborVersionFile\r\n0 none/updater.exe\r\n0\r\n"));
    fs::create_directories(m_kScratch / "out");
    const int code = RunToEnd(m_kScratch.GetPath(), UPDATER_EXE,
                              {"-check", "1", "-language", "en", "-edition", "E", "-endowment", "X", "-game", "g",
                               "-release", "1", "-old_version", "template.txt", "-new_version", "out/new.txt",
                               "-new_hashes", "out/new.hashes", "-source", tree, "-target", "out", "-tag", "r1",
                               "-url", "host/packets"});
    EXPECT_EQ(code, 4);
    // The version file, the hash list and the packets would go into this folder, so its emptiness
    // covers the three kinds of output.
    EXPECT_TRUE(fs::is_empty(m_kScratch / "out"));
    // The exit code 4 does not tell a refusal from a success, so the log must name the offending
    // path. It lies in the scratch folder because the tool ran there.
    EXPECT_NE(ReadText(m_kScratch / "updater.log").find("tracks/bad name.trk"), std::string::npos);
}
