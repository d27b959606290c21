/*
 * These tests check how statistics collected in a profile travel with session requests and how
 * server answers, good or failed, turn into message boxes. Some tests build requests or answers by
 * hand, while two run against a local server process, where a rider has to be registered before
 * the session connects and sends. A request takes the pending records out of the active profile,
 * and its answer comes back as an event that the shared handling sorts into an outcome. Boxes are
 * recorded in the application object's list, so tests that use the list repeatedly clear it before
 * each case and then expect one entry or none.
 */
#include "bx/app/BX.h"
#include "bx/app/BxProfile.h"
#include "bx/app/BxSession.h"
#include "bx/app/ServerAnswer.h"

#include "base/codec/Base64.h"
#include "platform/arbor/ads/AdStatistics.h"
#include "platform/arbor/app/ArkSystem.h"
#include "platform/arbor/event/NetworkEvent.h"
#include "platform/arbor/event/SessionEvent.h"
#include "platform/arbor/mode/Mode.h"
#include "platform/arbor/mode/ModeState.h"
#include "platform/arbor/network/ClientRequest.h"
#include "platform/arbor/network/Network.h"
#include "platform/arbor/xml/XmlParser.h"
#include "tests/support/AnswerRecorder.h"
#include "tests/support/LocalGameServer.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RiderAccount.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>

namespace {

using Wm3::ClientRequest;

// The game as far as the session needs it: the engine system, and BX with a
// profile file of one active profile "Anna".
struct Game
{
    // The profile has to be added before it can be made active, and the configuration starts from
    // an empty root element, so no file on disk is needed.
    Game() : system(nullptr, nullptr)
    {
        const char* const acText = "<profileconfig/>";
        auto pkDocument = Wm3::ParseXmlDocument(acText, std::strlen(acText), "ProfileConfig.xml");
        application.mpProfileConfig = std::make_unique<BxProfileConfig>();
        application.mpProfileConfig->Init(std::move(pkDocument));
        application.mpProfileConfig->AddProfile("Anna");
        application.mpProfileConfig->SetActive("Anna");
        system.SetApplication(&application);
    }
    // Members are destroyed in reverse order, application before system. The system therefore has
    // to drop its pointer here, while both still exist.
    ~Game() { system.SetApplication(nullptr); }

    // The dereference relies on the constructor having made a profile active.
    BxProfile& Profile() { return *application.GetActiveProfile(); }

    Wm3::ArkSystem system;
    BX application;
};

// Joins the parameters in their stored order and puts a space after each pair, the last one too.
// The expected strings below end in a space for that reason.
std::string Parameters(const Wm3::ClientCommand& rkCommand)
{
    std::string kText;
    for (const auto& rkParameter : rkCommand.GetParameters())
        kText += rkParameter.Name + "=" + rkParameter.Value + " ";
    return kText;
}

TEST(BxSession, EveryRequestTakesThePendingStatisticsAlongBehindItsOwnCommands)
{
    Game kGame;
    BxProfile& rkProfile = kGame.Profile();
    // The first two records agree in track 3 and tournament -1 and are merged into one command.
    // The third differs in both and gets its own.
    rkProfile.AddStat({3, -1, 61000, 800, 1, 1, 1, 0});
    rkProfile.AddStat({3, -1, 65000, 820, 1, 0, 1, 0});
    rkProfile.AddStat({2, 7, 50000, 700, 1, 1, 1, 0});
    Wm3::AdStatistics kAds;
    kAds.AddEntry({12, 2.5f, 1.0f, 4, 1.0f, 2.0f});
    rkProfile.AddAdStatistics(kAds, 3, false);

    BxSession kSession(kGame.system.GetNetwork());
    ClientRequest kRequest;
    kRequest.AddCommand("newgame");
    ASSERT_EQ(kSession.CreateSessionRequest(&kRequest), &kRequest);
    // One command of its own, two for the merged statistics and one for the ads make four. The
    // assertion stops the test before a missing command is dereferenced.
    ASSERT_EQ(kRequest.GetCommandQuantity(), 4);
    EXPECT_EQ(kRequest.GetCommand(0)->GetName(), "newgame");
    EXPECT_EQ(kRequest.GetCommand(1)->GetName(), "stats_player");
    // Sums over both records: 61000 + 65000 = 126000 ms and 800 + 820 = 1620 m, with one finish
    // out of two starts. Tournament -1 means none, so no tournamentid is written.
    EXPECT_EQ(Parameters(*kRequest.GetCommand(1)),
              "weather=1 track=3 overalltime_ms=126000 cnt_m=1620 cnt_race_starts=2 cnt_race_finished=1 "
              "cnt_rounds=2 ");
    EXPECT_EQ(Parameters(*kRequest.GetCommand(2)),
              "tournamentid=7 weather=1 track=2 overalltime_ms=50000 cnt_m=700 cnt_race_starts=1 "
              "cnt_race_finished=1 cnt_rounds=1 ");
    EXPECT_EQ(kRequest.GetCommand(3)->GetName(), "stats_ads");
    // Everything left the profile, its file included.
    EXPECT_EQ(rkProfile.GetStatRecords().GetQuantity(), 0);
    EXPECT_EQ(rkProfile.GetAdStatRecords().GetQuantity(), 0);
    // The container elements stay in the profile and only their children go, which is why the
    // outer lookup can be dereferenced.
    EXPECT_EQ(rkProfile.GetElement()->FirstChildElement("stats")->FirstChildElement("stat"), nullptr);
    EXPECT_EQ(rkProfile.GetElement()->FirstChildElement("as_")->FirstChildElement("s"), nullptr);

    // A second request on the same session finds nothing pending, so records are not sent twice.
    ClientRequest kNext;
    kNext.AddCommand("getranking");
    kSession.CreateSessionRequest(&kNext);
    EXPECT_EQ(kNext.GetCommandQuantity(), 1);
}

TEST(BxSession, TheAdBlobHasNineteenBigEndianBytesPerRecordWithClampedFields)
{
    Wm3::TArray<AdStatRecord> kRecords;
    // The record holds gid as its second value, but the blob writes aid before it. The sizes are 2
    // + 4 + 2 bytes for tid, aid and gid, three single bytes, and two floats of 4 bytes, 19 in
    // total.
    kRecords.Append({70000, -5, 0x12345678, 300, 2, 1, 1.5, -3.0});
    kRecords.Append({1, 2, 3, 4, 5, 6, 0.0, std::numeric_limits<double>::quiet_NaN()});
    kRecords.Append({65535, 65536, 0, 255, 256, 0, 1800.0, 0.25});
    const Wm3::String kText = BxSession::EncodeAdStatistics(kRecords);
    // Three records make 57 bytes, which Base64 turns into 57 / 3 * 4 = 76 characters without
    // padding.
    EXPECT_EQ(kText.GetLength(), 76);
    const Wm3::TArray<unsigned char> kBytes = Wm3::Base64ToBin(kText);
    ASSERT_EQ(kBytes.GetQuantity(), 57);
    const unsigned char FIRST[19] = {0xFF, 0xFF,                   // tid 70000 clamped
                                     0x12, 0x34, 0x56, 0x78,       // aid as it is
                                     0x00, 0x00,                   // gid -5 clamped
                                     0xFF, 0x02, 0x01,             // ic 300 clamped, gs, rs
                                     0x3F, 0xC0, 0x00, 0x00,       // 1.5f
                                     0x00, 0x00, 0x00, 0x00};      // a negative time as 0.0
    for (int i = 0; i < 19; ++i)
        EXPECT_EQ(kBytes[i], FIRST[i]) << i;
    // Offset 15 is the top byte of the second float. An unfiltered quiet NaN would not have zero
    // there, since its exponent bits are all set.
    EXPECT_EQ(kBytes[19 + 15], 0x00);  // NaN sent as 0.0
    // Plain truncation to 16 bits would turn 65536 into 0, so 0xFF here tells clamping from
    // truncation. The same holds for 256 in the single byte below.
    EXPECT_EQ(kBytes[38 + 6], 0xFF);   // gid 65536 clamped
    EXPECT_EQ(kBytes[38 + 9], 0xFF);   // gs 256 clamped
    EXPECT_EQ(BxSession::EncodeAdStatistics(Wm3::TArray<AdStatRecord>()).GetLength(), 0);
}

TEST(BxSession, ShowNetworkErrorPrefersTheMessageThenTheErrorName)
{
    struct Case
    {
        std::u16string Message;
        int Code;
        std::u16string Shown;
    };
    // A message wins even when the code has a name. Without one, a known code gives its name, and
    // a code without a name, such as 17 or -1, gives its number.
    const Case CASES[] = {
        {u"credit too old", 13, u"credit too old"}, {u"", 0, u"ERROR_OK"},  {u"", 13, u"ERROR_INVALIDCREDIT"},
        {u"", 16, u"ERROR_WRONGPACKETHASH"},         {u"", 17, u"Error 17"}, {u"", -1, u"Error -1"},
    };
    for (const Case& rkCase : CASES)
    {
        AnswerBox kBox;
        // A leftover key must be cleared, so that the box does not carry both a text and a
        // translation key.
        kBox.TranslationKey = "stale";
        BX::ShowNetworkError(kBox, rkCase.Message, rkCase.Code);
        EXPECT_EQ(kBox.Dialog, "networkbox");
        EXPECT_EQ(kBox.TextElement, "networkbox_message");
        EXPECT_EQ(kBox.Text, rkCase.Shown) << rkCase.Code;
        EXPECT_TRUE(kBox.TranslationKey.empty());
    }
}

TEST(BxSession, AnswersGetTheSharedBoxes)
{
    struct Case
    {
        const char* Body;  // null: the exchange failed
        ServerAnswer::Outcome Outcome;
        AnswerBox Box;
    };
    const AnswerBox NETWORK = ServerAnswer::NetworkErrorBox();
    // Error 9 counts as shown although its box is empty, so it still adds an entry to the list.
    // Error 4 adds none.
    const Case CASES[] = {
        {"BX-ANSWER 1\nerror 0\n", ServerAnswer::SUCCESS, AnswerBox()},
        {"BX-ANSWER 1\nerror 1\n", ServerAnswer::SHOWN,
         {"networkbox_retry", "networkbox_retry_message", u"", "message_network_retry"}},
        {"BX-ANSWER 1\nerror 2\nfailed 0 13 \n", ServerAnswer::SHOWN,
         {"networkbox", "networkbox_message", u"ERROR_INVALIDCREDIT", ""}},
        {"garbage", ServerAnswer::SHOWN, NETWORK},
        {"BX-ANSWER 1\nerror 4\n", ServerAnswer::NOTHING, AnswerBox()},
        {"BX-ANSWER 1\nerror 9\n", ServerAnswer::SHOWN, AnswerBox()},
        {nullptr, ServerAnswer::SHOWN, {"networkbox", "networkbox_message", u"no answer", ""}},
    };
    Game kGame;
    for (const Case& rkCase : CASES)
    {
        Wm3::Pointer<ClientRequest> pkRequest = new ClientRequest;
        pkRequest->AddCommand("newgame");
        if (rkCase.Body)
            pkRequest->ReadAnswer(rkCase.Body, std::strlen(rkCase.Body));
        // A failed exchange is an event with a nonzero code and a text, and that text ends up in
        // the box. Answers that arrived carry code 0, even when their body is garbage.
        const Wm3::SessionEvent kEvent(pkRequest, rkCase.Body ? 0 : 7, rkCase.Body ? u"" : u"no answer");
        kGame.application.mShownBoxes.clear();
        AnswerBox kBox;
        EXPECT_EQ(ServerAnswer::Handle(kEvent, kBox), rkCase.Outcome) << (rkCase.Body ? rkCase.Body : "failed");
        if (rkCase.Outcome == ServerAnswer::SHOWN)
        {
            EXPECT_EQ(kBox, rkCase.Box) << (rkCase.Body ? rkCase.Body : "failed");
            ASSERT_EQ(kGame.application.mShownBoxes.size(), 1u);
            EXPECT_EQ(kGame.application.mShownBoxes[0], rkCase.Box);
        }
        else
        {
            EXPECT_TRUE(kGame.application.mShownBoxes.empty());
        }
    }
    AnswerBox kBox;
    // An event of the plain network type is left to other handling, which callers must check
    // before they treat it as a session answer.
    EXPECT_EQ(ServerAnswer::Handle(Wm3::NetworkEvent(nullptr, 0, u""), kBox), ServerAnswer::NOT_AN_ANSWER);
}

TEST(BxSession, StatisticsReachTheLocalServerWithTheNextRequest)
{
    LocalGameServer kServer;
    ASSERT_TRUE(kServer.Ready());
    Game kGame;
    Wm3::Network& rkNetwork = *kGame.system.GetNetwork();
    rkNetwork.SetServer("127.0.0.1", kServer.GetPort(), LocalGameServer::PATH);
    AnswerRecorder kRecorder;
    ASSERT_TRUE(rkNetwork.Send(RiderAccount::NewRegistration(u"Anna"), nullptr, nullptr));
    ASSERT_TRUE(kRecorder.Pump(rkNetwork, 1));

    // The records differ in track and tournament and so stay two rows on the server, as do the two
    // ad entries.
    kGame.Profile().AddStat({3, -1, 61000, 800, 1, 1, 1, 0});
    kGame.Profile().AddStat({2, 7, 50000, 700, 1, 1, 1, 0});
    Wm3::AdStatistics kAds;
    kAds.AddEntry({12, 2.5f, 1.0f, 4, 1.0f, 2.0f});
    kAds.AddEntry({13, 2.5f, 1.0f, 4, 1.0f, 2.0f});
    kGame.Profile().AddAdStatistics(kAds, 3, false);

    BxSession kSession(&rkNetwork);
    kSession.Connect(1, "de", u"Anna", RiderAccount::PASSWORD_HASH, "", RiderAccount::CLIENT_HASH);
    auto* pkRequest = new ClientRequest;
    pkRequest->AddCommand("startqualifyingmode");
    // Capturing starts before the send, so whatever is logged during the exchange is searched for
    // the password hash.
    LogCapture kLog;
    ASSERT_TRUE(kSession.Send(pkRequest, nullptr, nullptr));
    // Two answers in total: the registration's and this request's.
    ASSERT_TRUE(kRecorder.Pump(rkNetwork, 2));
    EXPECT_EQ(kRecorder.Answers.back().Error, 0);
    EXPECT_EQ(kServer.Count("player_stats"), 2);
    EXPECT_EQ(kServer.Count("ad_stats"), 2);
    EXPECT_FALSE(kLog.Contains(RiderAccount::PASSWORD_HASH));
}

}  // namespace

namespace {

// A state that handles its answer as the race and menu states do: the shared
// handling, then its own command's columns (a new game needs more than one).
class NewGameState : public Wm3::ModeState
{
public:
    using ModeState::ModeState;
    void HandleEvent(const Wm3::Event& rkEvent) override
    {
        AnswerBox kBox;
        const ServerAnswer::Outcome eOutcome = ServerAnswer::Handle(rkEvent, kBox);
        // This return has to come before the cast below, which is valid only for session events.
        if (eOutcome == ServerAnswer::NOT_AN_ANSWER)
            return;
        // Failed answers count too, because the waiting loop in the test watches this number.
        ++Answers;
        if (eOutcome != ServerAnswer::SUCCESS)
            return;
        const auto& rkRequest = *static_cast<const Wm3::SessionEvent&>(rkEvent).GetRequest();
        const Wm3::ClientCommand* pkGame = rkRequest.GetCommand(0, "newgame");
        // A successful answer can still be too short: with one column the comparison fails and the
        // state shows the network box itself. The shared handling shows none on success, so there
        // is still just one box.
        if (pkGame && pkGame->GetResponseColumnQuantity() > 1)
            ++Games;
        else
            BX::ShowAnswerBox(ServerAnswer::NetworkErrorBox());
    }
    int Answers = 0;
    int Games = 0;
};

TEST(BxSession, EveryWayTheServerFailsEndsInTheNetworkBoxAndTheGameGoesOn)
{
    struct Case
    {
        const char* Faults;  // null: the server is stopped
        const char* Dialog;
        bool ServerText;     // the box shows the event's text, else "message_network_error"
    };
    // The stopped server has to be the last case, since nothing starts it again.
    const Case CASES[] = {
        {"{\"delay\": 2}", "networkbox", true},
        {"{\"drop\": true}", "networkbox", true},
        {"{\"garbage\": true}", "networkbox", false},
        {"{\"few_columns\": [\"newgame\", 1]}", "networkbox", false},
        {"{\"retry\": true}", "networkbox_retry", false},
        {nullptr, "networkbox", true},
    };
    LocalGameServer kServer;
    ASSERT_TRUE(kServer.Ready());
    Game kGame;
    Wm3::Network& rkNetwork = *kGame.system.GetNetwork();
    rkNetwork.SetServer("127.0.0.1", kServer.GetPort(), LocalGameServer::PATH);
    // The delay case needs this limit to run out before the server replies.
    rkNetwork.SetTimeout(1000);
    AnswerRecorder kRecorder;
    ASSERT_TRUE(rkNetwork.Send(RiderAccount::NewRegistration(u"Anna"), nullptr, nullptr));
    ASSERT_TRUE(kRecorder.Pump(rkNetwork, 1));

    Wm3::Mode kMode;
    NewGameState kState(&kMode);
    kGame.application.SetMode(&kMode);
    kMode.SetState(&kState);
    BxSession kSession(&rkNetwork);
    kSession.Connect(1, "de", u"Anna", RiderAccount::PASSWORD_HASH, "", RiderAccount::CLIENT_HASH);
    for (const Case& rkCase : CASES)
    {
        const std::string kName = rkCase.Faults ? rkCase.Faults : "stopped";
        if (rkCase.Faults)
        {
            // Resetting first keeps the previous case's fault from mixing with the new one.
            ASSERT_TRUE(kServer.SetFaults("{\"reset\": true}"));
            ASSERT_TRUE(kServer.SetFaults(rkCase.Faults));
        }
        else
        {
            kServer.Stop();
        }
        kGame.application.mShownBoxes.clear();
        const int iBefore = kState.Answers;
        auto* pkRequest = new ClientRequest;
        pkRequest->AddCommand("newgame");
        pkRequest->AddParameter("track", 3);
        pkRequest->AddParameter("weather", 1);
        ASSERT_TRUE(kSession.Send(pkRequest, &kMode, &kState));
        // The deadline turns a lost answer into a failed assertion instead of an endless loop.
        const auto kEnd = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (kState.Answers == iBefore && std::chrono::steady_clock::now() < kEnd)
        {
            rkNetwork.WaitForAnswer(20);
            kGame.system.RunFrame(0.0);  // the answers come with the engine's frame
        }
        ASSERT_EQ(kState.Answers, iBefore + 1) << kName;
        ASSERT_EQ(kGame.application.mShownBoxes.size(), 1u) << kName;
        const AnswerBox& rkBox = kGame.application.mShownBoxes[0];
        EXPECT_EQ(rkBox.Dialog, rkCase.Dialog) << kName;
        // The retry case enters neither branch, so only its dialog name is checked.
        if (rkCase.ServerText)
        {
            EXPECT_FALSE(rkBox.Text.empty()) << kName;
        }
        else if (rkBox.Dialog == "networkbox")
        {
            EXPECT_EQ(rkBox.TranslationKey, "message_network_error") << kName;
        }
    }
    // No case may pass as a started game, the short answer included.
    EXPECT_EQ(kState.Games, 0);
    // The mode and state are declared after the game and destroyed before it, so the application
    // has to let go of the mode first.
    kGame.application.SetMode(nullptr);
}

}  // namespace
