// The game's update query against the shared library's check, on an
// installation served by the test update server.
#include "base/options/ProcessOptions.h"
#include "base/random/ScrambleBuffer.h"
#include "platform/arbor/update/UpdateQuery.h"
#include "platform/os/Clock.h"
#include "tests/support/ScratchDirectory.h"
#include "tests/updater/UpdateSite.h"
#include "tests/updater/WorkingDirectory.h"
#include "tools/update_server/UpdateTestServer.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace fs = std::filesystem;

namespace {

// The parent folders are created first because std::ofstream makes only the file itself and would
// otherwise fail to open without throwing.
void WriteFile(const std::string& path, const std::vector<unsigned char>& bytes)
{
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A file that cannot be opened gives an empty string, so a search for log text then fails as an
// ordinary expectation.
std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

Wm3::UpdateQuery::Status WaitForStatus(Wm3::UpdateQuery& query)
{
    // At most 600 waits of 50 ms, about 30 seconds. A query still running after that returns
    // StatusRunning, so a stuck check fails the caller's comparison instead of hanging the test.
    for (int i = 0; i < 600 && query.GetStatus() == Wm3::UpdateQuery::StatusRunning; ++i)
        Os::SleepMilliseconds(50);
    return query.GetStatus();
}

}  // namespace

TEST(UpdateQuery, ChecksWithTheGameOptionsThroughTheLibrary)
{
    ScratchDirectory scratch;
    const std::string site = scratch / "site";
    fs::create_directories(site);
    UpdateTestServer server(site);
    ASSERT_GT(server.GetPort(), 0);
    UpdateSite updates(site, "127.0.0.1:" + std::to_string(server.GetPort()), SharedTestKey());
    const FileSet first{{"tracks/a.trk", TestBytes(1000, 1)}};
    // The second version keeps a.trk unchanged and adds b.trk, so an installation holding only the
    // first is one file behind.
    FileSet second = first;
    second["tracks/b.trk"] = TestBytes(2000, 2);
    updates.AddVersion(first);
    updates.AddVersion(second);

    const std::string installation = scratch / "installation";
    for (const auto& [path, bytes] : InstalledForm(first))
        WriteFile(installation + "/" + path, bytes);
    fs::copy_file(UPDATER_CHECK_LIBRARY, installation + "/libupdatercheck.so");
    // From here on relative paths such as updater.log mean files in the installation.
    WorkingDirectory inside(installation);
    // The game's options as the Updater handed them on.
    const std::string gameOptions = "game.exe \"updater.exe\"\n-language en -edition 1 -endowment demo -game game "
                                    "-nohash 1 -updatehost 127.0.0.1:" + std::to_string(server.GetPort()) +
                                    " -publickey " + SharedTestKey().m_kPublicKeyText;
    Wm3::Command options(gameOptions.c_str());
    // ProcessOptions is left pointing at a local object, so it has to be cleared before options
    // goes out of scope; the last part of the test does that.
    ProcessOptions = &options;

    std::unique_ptr<Wm3::UpdateQuery> query = Wm3::UpdateQuery::Check(u"updater.exe -check 1 ");
    EXPECT_EQ(WaitForStatus(*query), Wm3::UpdateQuery::StatusUpdateNeeded);
    EXPECT_NE(ReadText("updater.log").find("check 1"), std::string::npos);

    // Nothing was removed between the versions, so writing the second over the first leaves
    // exactly its files up to date.
    for (const auto& [path, bytes] : InstalledForm(second))
        WriteFile(installation + "/" + path, bytes);
    query = Wm3::UpdateQuery::Check(u"updater.exe -check 1 ");
    EXPECT_EQ(WaitForStatus(*query), Wm3::UpdateQuery::StatusDone);
    EXPECT_EQ(query->GetVersionHash().size(), 32u);
    EXPECT_NE(ReadText("updater.log").find("check 0"), std::string::npos);

    // Without the game's options a check cannot start.
    ProcessOptions = nullptr;
    // The status is the same as for an outdated installation; only the code 4 in the log tells the
    // two cases apart.
    query = Wm3::UpdateQuery::Check(u"updater.exe -check 1 ");
    EXPECT_EQ(WaitForStatus(*query), Wm3::UpdateQuery::StatusUpdateNeeded);
    EXPECT_NE(ReadText("updater.log").find("check 4"), std::string::npos);
}
