// The online start in the game's menus (started in-process, headless)
// against the local game server: the login, the qualifying and tournament
// sign-in and what a refusal or an unreachable server leaves behind.
#include "bx/app/BxProfile.h"
#include "bx/menu/MenuMode.h"
#include "bx/menu/PasswordHash.h"
#include "bx/menu/StateMenuPlay.h"
#include "bx/menu/StateMenuStartTournament.h"
#include "bx/menu/StateMenuTrackSelection.h"
#include "bx/race/RaceMode.h"
#include "bx/race/RaceLiveMode.h"
#include "bx/race/StateRaceLiveStarting.h"
#include "platform/arbor/gui/GuiDialog.h"
#include "tests/bx/online/OnlineGame.h"
#include "tests/support/LocalGameServer.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RiderAccount.h"

#include <gtest/gtest.h>

namespace {

// The play menu's online button pressed from the main menu, for a game that
// knows its version hash (the update check has its own tests).
void ChooseOnline(OnlineGame& rkGame, const char* acButton)
{
    rkGame.Game().mVersionHash = RiderAccount::CLIENT_HASH;
    if (rkGame.TopId() == "mainmenu")
        rkGame.Press("play");
    ASSERT_TRUE(rkGame.RunUntilDialog("playmenu"));
    rkGame.Press(acButton);
}

// The active profile as a rider with an account (password "secret1"),
// admitted before when bRegistered.
void AsRider(OnlineGame& rkGame, const std::u16string& rkNick, bool bRegistered)
{
    ASSERT_TRUE(rkGame.Register(rkNick));
    rkGame.Profile().SetNickname(rkNick);
    rkGame.Profile().SetPassword(HashPassword(u"secret1"));
    rkGame.Profile().SetRegistered(bRegistered);
}

}  // namespace

TEST(OnlineStart, AWrongPasswordIsRefusedAndTheRightOneSignsInForTheQualifying)
{
    LocalGameServer kServer;
    ASSERT_TRUE(kServer.Ready());
    OnlineGame kGame(kServer.GetPort());
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    AsRider(kGame, u"Anna", false);

    ChooseOnline(kGame, "qualify");
    ASSERT_TRUE(kGame.RunUntilDialog("login"));
    kGame.Type("password", u"wrong12");
    kGame.Press("okay");
    ASSERT_TRUE(kGame.RunUntil([&] { return kGame.TopText("message") == u"wrong password"; })) << kGame.TopId();
    EXPECT_EQ("networkbox", kGame.TopId());
    EXPECT_FALSE(kGame.Profile().IsRegistered());
    EXPECT_EQ(HashPassword(u"wrong12"), kGame.Profile().GetPassword());
    kGame.Press("cancel");
    ASSERT_TRUE(kGame.RunUntilState(kGame.Menu().mpPlay.get()));

    // Still not registered: the login again, the nickname kept.
    kGame.Press("qualify");
    ASSERT_TRUE(kGame.RunUntilDialog("login"));
    EXPECT_EQ(u"Anna", kGame.TopText("nickname"));
    kGame.Type("password", u"secret1");
    kGame.Press("okay");
    ASSERT_TRUE(kGame.RunUntilDialog("messagebox"));
    EXPECT_EQ(u"Welcome, Anna! Good luck on the tracks.", kGame.TopText("message"));
    EXPECT_TRUE(kGame.Profile().IsRegistered());
    kGame.Press("okay");
    EXPECT_TRUE(kGame.RunUntilState(kGame.Menu().mpTrackSelection.get()));

    // The login's "okay" without touching the password keeps the stored
    // hash, and a field typed and wiped again keeps it too.
    kGame.Profile().SetRegistered(false);
    kGame.Press("back");
    ChooseOnline(kGame, "qualify");
    ASSERT_TRUE(kGame.RunUntilDialog("login"));
    kGame.Type("password", u"x");
    kGame.Type("password", u"");
    kGame.Press("okay");
    ASSERT_TRUE(kGame.RunUntilDialog("messagebox"));
    EXPECT_EQ(HashPassword(u"secret1"), kGame.Profile().GetPassword());
}

TEST(OnlineStart, TheTournamentSignInNamesTheRaceOnlyWhenTheAnswerAdmitsThePlayer)
{
    struct Case
    {
        std::vector<std::string> Server;
        const char* Box;
        std::u16string Text;  // empty: the translation of message_network_error
        int Track, Tournament;
        bool Registered;
    };
    const Case akCases[] = {
        // The local server runs tournament 7 on track 2.
        {{}, "messagebox", u"ok Tournament 7 is open.", 2, 7, true},
        // A refusal shows the server's message.
        {{"--fail", "starttournamentmode:14"}, "networkbox", u"injected failure of starttournamentmode", -1, -1, false},
        // Too few columns count as a network error; the player stays signed in.
        {{"--few-columns", "starttournamentmode:8"}, "networkbox", u"", -1, -1, true},
    };
    for (const Case& rkCase : akCases)
    {
        LocalGameServer kServer(rkCase.Server);
        ASSERT_TRUE(kServer.Ready());
        OnlineGame kGame(kServer.GetPort());
        ASSERT_FALSE(testing::Test::HasFatalFailure());
        AsRider(kGame, u"Ben", true);

        LogCapture kLog;
        ChooseOnline(kGame, "challenge");
        ASSERT_TRUE(kGame.RunUntil([&] { return kGame.TopId() == rkCase.Box && kGame.Top()->IsModal(); }))
            << kGame.TopId();
        if (rkCase.Text.empty())
            EXPECT_EQ(u"The game server cannot be reached.", kGame.TopText("message"));
        else
            EXPECT_EQ(rkCase.Text, kGame.TopText("message"));
        auto* pkState = static_cast<StateMenuStartTournament*>(kGame.Menu().mpStartTournament.get());
        EXPECT_EQ(rkCase.Track, pkState->GetTrackId());
        EXPECT_EQ(rkCase.Tournament, pkState->GetTournamentId());
        EXPECT_EQ(rkCase.Registered, kGame.Profile().IsRegistered());
        if (rkCase.Track >= 0)
        {
            kGame.Press("okay");
            EXPECT_TRUE(kLog.Contains("starting tournament 7 on track 2"));
            // The race replaced the menu.
            ASSERT_NE(nullptr, kGame.Game().mpRaceMode);
            EXPECT_EQ(static_cast<Wm3::Mode*>(kGame.Game().mpRaceMode.get()), kGame.Game().GetCurrentMode());
        }
    }
}

TEST(OnlineStart, AnUnreachableServerGivesTheNetworkBoxAndCancelReturnsToThePlayMenu)
{
    for (const char* acButton : {"qualify", "challenge"})
    {
        LocalGameServer kServer;
        ASSERT_TRUE(kServer.Ready());
        OnlineGame kGame(kServer.GetPort());
        ASSERT_FALSE(testing::Test::HasFatalFailure());
        kGame.Profile().SetNickname(u"Cleo");
        kGame.Profile().SetPassword(HashPassword(u"secret1"));
        kGame.Profile().SetRegistered(true);
        kServer.Stop();

        ChooseOnline(kGame, acButton);
        ASSERT_TRUE(kGame.RunUntil([&] { return kGame.TopId() == "networkbox" && kGame.Top()->IsModal(); }));
        EXPECT_NE(u"", kGame.TopText("message")) << acButton;
        EXPECT_FALSE(kGame.Profile().IsRegistered()) << acButton;
        // "retry" sends again and fails again; "cancel" leaves.
        kGame.Press("retry");
        ASSERT_TRUE(kGame.RunUntil([&] { return kGame.TopId() == "networkbox" && kGame.Top()->IsModal(); }));
        kGame.Press("cancel");
        EXPECT_TRUE(kGame.RunUntilDialog("playmenu")) << acButton;
    }
}

TEST(OnlineStart, AfterTheQualifyingSignInTheTrackSelectionStartsTheRaceToItsStartLine)
{
    LocalGameServer kServer;
    ASSERT_TRUE(kServer.Ready());
    OnlineGame kGame(kServer.GetPort());
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    AsRider(kGame, u"Anna", true);
    ChooseOnline(kGame, "qualify");
    ASSERT_TRUE(kGame.RunUntilDialog("messagebox"));
    ASSERT_TRUE(kGame.Through({{"okay", "trackselection"}}));
    kGame.Press("race");
    ASSERT_TRUE(kGame.RunUntil([&] { return kGame.Game().mpRaceMode != nullptr; }));
    // The race got its credit (and the ghost answer) and waits on the start
    // line for the player.
    const auto* pkRace = static_cast<const RaceLiveMode*>(kGame.Game().mpRaceMode.get());
    EXPECT_TRUE(kGame.RunUntil([&] {
        return pkRace->GetState() == static_cast<const Wm3::ModeState*>(pkRace->GetStartingState());
    }));
    EXPECT_EQ(1, kServer.Count("credits"));
}
