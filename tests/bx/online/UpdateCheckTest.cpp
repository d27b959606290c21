// The update check before an online race, in the game's menus (started
// in-process, headless) with the Updater's check library, against the test
// update server.
#include "bx/menu/MenuMode.h"
#include "bx/menu/StateMenuUpdater.h"
#include "platform/arbor/app/ArkSystem.h"
#include "tests/bx/online/OnlineGame.h"
#include "tests/support/LogCapture.h"
#include "tests/support/LocalGameServer.h"
#include "tests/bx/online/InstallRelease.h"
#include "tests/updater/UpdateSite.h"
#include "tools/update_server/UpdateTestServer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

TEST(UpdateCheck, AnUpdateOrAFailedCheckStopsBeforeTheLoginAndACurrentInstallationGoesOnToIt)
{
    ScratchDirectory kScratch;
    const std::string kSite = kScratch / "site";
    std::filesystem::create_directories(kSite);
    UpdateTestServer kUpdates(kSite);
    ASSERT_GT(kUpdates.GetPort(), 0);
    const std::string kHost = "127.0.0.1:" + std::to_string(kUpdates.GetPort());
    LocalGameServer kServer;
    ASSERT_TRUE(kServer.Ready());
    OnlineGame kGame(kServer.GetPort(), {"-endowment", "demo", "-game", "game", "-nohash", "1", "-updatehost", kHost,
                                         "-publickey", SharedTestKey().m_kPublicKeyText});
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    std::filesystem::copy_file(UPDATER_CHECK_LIBRARY, kGame.GetInstallation() + "/libupdatercheck.so");
    const FileSet kFirst{{"tracks/online.trk", TestBytes(1000, 1)}};
    FileSet kSecond = kFirst;
    kSecond["tracks/extra.trk"] = TestBytes(2000, 2);
    InstallRelease(kGame.GetInstallation(), kFirst);

    // Nothing served yet: the check fails. Then a newer version than the
    // installed one: an update is wanted. Neither reaches the login.
    ASSERT_TRUE(kGame.Through({{"play", "playmenu"}, {"qualify", "networkbox"}, {"cancel", "playmenu"}}));
    ASSERT_TRUE(kGame.Through({{"qualify", "updater_error"}, {"cancel", "playmenu"}}));
    UpdateSite kUpdatesSite(kSite, kHost, SharedTestKey());
    kUpdatesSite.AddVersion(kFirst);
    kUpdatesSite.AddVersion(kSecond);
    ASSERT_TRUE(kGame.Through({{"qualify", "updater_error"}}));
    EXPECT_TRUE(kGame.Game().mVersionHash.GetLength() == 0);

    // "update" ends the game for the Updater of the installation, started
    // there without a shell; without one the game goes on.
    LogCapture kLog;
    kGame.Press("update");
    EXPECT_TRUE(kLog.Contains("the Updater cannot be started"));
    EXPECT_FALSE(Wm3::ArkSystem::mpSystem->IsShutdownRequested());
    const std::string kUpdater = kGame.GetInstallation() + "/updater.exe";
    std::ofstream(kUpdater) << "#!/bin/sh\necho \"$0\" > updater-started\n";
    std::filesystem::permissions(kUpdater, std::filesystem::perms::owner_all);
    kGame.Press("update");
    EXPECT_TRUE(Wm3::ArkSystem::mpSystem->IsShutdownRequested());
    EXPECT_EQ(0, Wm3::ArkSystem::mpSystem->GetExitCode());
    ASSERT_TRUE(kGame.RunUntil([&] { return std::filesystem::exists(kGame.GetInstallation() + "/updater-started"); }));
    ASSERT_TRUE(kGame.Through({{"cancel", "playmenu"}}));

    // The installation made current: the check hands over the version hash
    // and the login follows.
    InstallRelease(kGame.GetInstallation(), kSecond);
    ASSERT_TRUE(kGame.Through({{"qualify", "login"}}));
    EXPECT_TRUE(StateMenuUpdater::IsVersionHash(static_cast<const char*>(kGame.Game().mVersionHash)));
}
