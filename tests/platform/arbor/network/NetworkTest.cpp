/*
 * Drives the network and session classes against a local server through log-in, refusal, server
 * faults, cancelling and delivery to modes and states. A test typically sends a request, pumps the
 * network until the recorder holds the expected total of answers, and examines the last one. One
 * server runs for the whole suite and has its faults reset before each test, while the network and
 * the recorder are new every time. The delivery test pumps by hand instead, because an answer that
 * is dropped never raises the recorder's count.
 */
#include "platform/arbor/mode/Mode.h"
#include "platform/arbor/mode/ModeState.h"
#include "platform/arbor/network/ClientRequest.h"
#include "platform/arbor/network/Network.h"
#include "platform/arbor/network/Session.h"
#include "platform/wm3/object/Pointer.h"

#include "tests/support/AnswerRecorder.h"
#include "tests/support/LocalGameServer.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RiderAccount.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>

namespace {

using Wm3::ClientRequest;
using Wm3::Pointer;

using RiderAccount::CLIENT_HASH;
using RiderAccount::PASSWORD_HASH;
using RiderAccount::WRONG_HASH;

// Counts the events that reach it and passes none on to ModeState, so Events tells how many
// answers were delivered to this state.
class CountingState : public Wm3::ModeState
{
public:
    using ModeState::ModeState;
    void HandleEvent(const Wm3::Event&) override { ++Events; }
    int Events = 0;
};

class NetworkTest : public testing::Test
{
protected:
    // Created once before the first test of the suite, so whatever a test changes in the server
    // can be seen by the tests after it.
    static void SetUpTestSuite() { s_pkServer = std::make_unique<LocalGameServer>(); }
    static void TearDownTestSuite() { s_pkServer.reset(); }

    void SetUp() override
    {
        // A fatal failure in SetUp makes the test framework skip the test body, so no test runs
        // against a server that did not start.
        ASSERT_TRUE(s_pkServer->Ready());
        // Faults live in the shared server and would otherwise carry over from the test before.
        ASSERT_TRUE(s_pkServer->SetFaults("{\"reset\": true}"));
        m_kNetwork.SetServer("127.0.0.1", s_pkServer->GetPort(), LocalGameServer::PATH);
        m_kNetwork.SetTimeout(5000);
    }

    // Registers nick through the network (no session), as the registration
    // form does.
    void Register(const std::u16string& rkNick)
    {
        Pointer<ClientRequest> pkRequest = RiderAccount::NewRegistration(rkNick);
        // Waiting for one more than the present count lets this be called at any point of a test.
        // A failed ASSERT here leaves only this helper; the calling test goes on.
        const size_t uiBefore = m_kApp.Answers.size();
        ASSERT_TRUE(m_kNetwork.Send(pkRequest, nullptr, nullptr));
        ASSERT_TRUE(m_kApp.Pump(m_kNetwork, uiBefore + 1));
        ASSERT_EQ(m_kApp.Answers.back().Error, 0);
    }

    // The request comes back with no reference held yet. The caller must hand it to Send or keep
    // it in a Pointer, which then takes care of its lifetime.
    static ClientRequest* NewGame()
    {
        auto* pkRequest = new ClientRequest;
        pkRequest->AddCommand("newgame");
        pkRequest->AddParameter("weather", 1);
        pkRequest->AddParameter("track", 3);
        return pkRequest;
    }

    static std::unique_ptr<LocalGameServer> s_pkServer;
    AnswerRecorder m_kApp;
    Wm3::Network m_kNetwork;
};

std::unique_ptr<LocalGameServer> NetworkTest::s_pkServer;

TEST_F(NetworkTest, SessionLogsInOnceAndExchangesCommands)
{
    Register(u"Ann");
    Wm3::Session kSession(&m_kNetwork);
    kSession.Connect(1, "de", u"Ann", PASSWORD_HASH, "", CLIENT_HASH);
    ASSERT_TRUE(kSession.Send(NewGame(), nullptr, nullptr));
    // Two in all: the registration and the new game. The log-in that the session makes on its own
    // is not recorded as an answer.
    ASSERT_TRUE(m_kApp.Pump(m_kNetwork, 2));
    const AnswerRecorder::Answer& rkAnswer = m_kApp.Answers.back();
    EXPECT_TRUE(rkAnswer.Session);
    EXPECT_EQ(rkAnswer.EventCode, 0);
    ASSERT_EQ(rkAnswer.Error, 0);
    // Columns is indexed by command first and by column second; this request has one command,
    // whose full answer has three columns.
    ASSERT_EQ(rkAnswer.Columns[0].size(), 3u);
    EXPECT_EQ(rkAnswer.Columns[0][1], "900000");
    // Kept as a copy to compare with the id after the second request.
    const std::string kSessionId = kSession.GetSessionParameter(Wm3::Session::SESSION_ID);
    EXPECT_EQ(kSessionId.size(), 32u);

    // The next request goes with the session id; the same log-in keeps it.
    kSession.Connect(1, "de", u"Ann", PASSWORD_HASH, "", CLIENT_HASH);
    ASSERT_TRUE(kSession.Send(NewGame(), nullptr, nullptr));
    ASSERT_TRUE(m_kApp.Pump(m_kNetwork, 3));
    EXPECT_EQ(m_kApp.Answers.back().Error, 0);
    EXPECT_EQ(kSession.GetSessionParameter(Wm3::Session::SESSION_ID), kSessionId);
    // The server's own count confirms that connecting again with the same data opened no second
    // session.
    EXPECT_EQ(s_pkServer->Count("sessions"), 1);
}

TEST_F(NetworkTest, WrongPasswordIsRefusedAndNoHashReachesTheLog)
{
    Register(u"Bob");
    // The capture starts before the session exists, so it covers the whole log-in exchange.
    LogCapture kLog;
    Wm3::Session kSession(&m_kNetwork);
    kSession.Connect(1, "de", u"Bob", WRONG_HASH, "", CLIENT_HASH);
    ASSERT_TRUE(kSession.Send(NewGame(), nullptr, nullptr));
    ASSERT_TRUE(m_kApp.Pump(m_kNetwork, 2));
    // The exchange itself worked: Error says that a command was refused, and CommandCode carries
    // the server's reason.
    EXPECT_EQ(m_kApp.Answers.back().Error, ClientRequest::ERROR_COMMAND);
    EXPECT_EQ(m_kApp.Answers.back().CommandCode, 5);  // ERROR_WRONGPASSWORD
    // Without this check an empty log would let the two searches below pass for nothing.
    EXPECT_GT(kLog.GetLineQuantity(), 0u);
    EXPECT_FALSE(kLog.Contains(WRONG_HASH));
    EXPECT_FALSE(kLog.Contains(PASSWORD_HASH));
}

TEST_F(NetworkTest, FailedExchangesGiveAnErrorEventOrANetworkError)
{
    // One server fault and how it must show up. Error is compared only if EventError is false,
    // Columns in both cases.
    struct Case
    {
        const char* Faults;
        bool EventError;  // the exchange failed: the event carries a code
        int Error;        // else the request's GetError
        size_t Columns;   // columns of newgame then
    };
    // The first case needs the time-out of 1000 set below to be shorter than the delay. In the
    // few_columns case the request reports no error although one column came instead of three, so
    // a caller has to check the number of columns itself.
    const Case CASES[] = {
        {"{\"delay\": 3}", true, 0, 0},                 // answered after the time-out
        {"{\"drop\": true}", true, 0, 0},               // the connection dropped
        {"{\"garbage\": true}", false, ClientRequest::ERROR_NETWORK, 0},
        {"{\"few_columns\": [\"newgame\", 1]}", false, ClientRequest::ERROR_NONE, 1},
        {"{\"retry\": true}", false, ClientRequest::ERROR_RETRY, 0},
        {"{\"nothing\": true}", false, ClientRequest::ERROR_NOTHING, 0},
        {"{\"fail\": [\"newgame\", 16]}", false, ClientRequest::ERROR_COMMAND, 0},
    };
    // Registered before the time-out is shortened and before any fault is set, so only the new
    // games are disturbed.
    Register(u"Cid");
    m_kNetwork.SetTimeout(1000);
    Wm3::Session kSession(&m_kNetwork);
    kSession.Connect(1, "de", u"Cid", PASSWORD_HASH, "", CLIENT_HASH);
    for (const Case& rkCase : CASES)
    {
        // Drops the fault of the case before, so that each case is tested with its own fault
        // alone.
        ASSERT_TRUE(s_pkServer->SetFaults(std::string("{\"reset\": true}")));
        ASSERT_TRUE(s_pkServer->SetFaults(rkCase.Faults));
        // Every case adds one answer, failed or not: the first waits for 2 in all, after the
        // registration, and the last for 8.
        const size_t uiBefore = m_kApp.Answers.size();
        ASSERT_TRUE(kSession.Send(NewGame(), nullptr, nullptr));
        ASSERT_TRUE(m_kApp.Pump(m_kNetwork, uiBefore + 1)) << rkCase.Faults;
        const AnswerRecorder::Answer& rkAnswer = m_kApp.Answers.back();
        EXPECT_TRUE(rkAnswer.Session);
        // The table says only whether there is a code, not which one, so the code is reduced to a
        // yes or no.
        EXPECT_EQ(rkAnswer.EventCode != 0, rkCase.EventError) << rkCase.Faults;
        if (rkCase.EventError)
            EXPECT_FALSE(rkAnswer.EventText.empty()) << rkCase.Faults;
        else
            EXPECT_EQ(rkAnswer.Error, rkCase.Error) << rkCase.Faults;
        EXPECT_EQ(rkAnswer.Columns[0].size(), rkCase.Columns) << rkCase.Faults;
    }
}

TEST_F(NetworkTest, StoppedServerAndWrongPathGiveErrorEvents)
{
    // This test stops its server, so it starts one of its own; the shared one must keep running
    // for the other tests.
    LocalGameServer kServer;
    ASSERT_TRUE(kServer.Ready());
    Wm3::Network kNetwork;
    kNetwork.SetServer("127.0.0.1", kServer.GetPort(), "/not/the/path");
    ASSERT_TRUE(kNetwork.Send(NewGame(), nullptr, nullptr));
    ASSERT_TRUE(m_kApp.Pump(kNetwork, 1));
    // An HTTP failure status becomes the event's code; 404 is the one for a path not found.
    EXPECT_EQ(m_kApp.Answers.back().EventCode, 404);

    kServer.Stop();
    // The path is right this time and the port is that of the stopped server, so the failure comes
    // from the connection alone.
    kNetwork.SetServer("127.0.0.1", kServer.GetPort(), LocalGameServer::PATH);
    ASSERT_TRUE(kNetwork.Send(NewGame(), nullptr, nullptr));
    // The recorder is shared by both halves and already holds the 404 answer.
    ASSERT_TRUE(m_kApp.Pump(kNetwork, 2));
    EXPECT_NE(m_kApp.Answers.back().EventCode, 0);
    // A failed exchange also marks the request itself, so code that looks only at GetError still
    // notices.
    EXPECT_EQ(m_kApp.Answers.back().Error, ClientRequest::ERROR_NETWORK);
}

TEST_F(NetworkTest, CancelledRequestsAreNeverAnswered)
{
    // The delay keeps the request under way while it is cancelled below.
    ASSERT_TRUE(s_pkServer->SetFaults("{\"delay\": 0.3}"));
    Pointer<ClientRequest> pkRequest = NewGame();
    ASSERT_TRUE(m_kNetwork.Send(pkRequest, nullptr, nullptr));
    // One reference is pkRequest, the other belongs to the network, which must give it up in
    // Cancel.
    EXPECT_EQ(pkRequest->GetReferences(), 2);
    m_kNetwork.Cancel();
    EXPECT_EQ(pkRequest->GetReferences(), 1);
    EXPECT_EQ(m_kNetwork.GetPendingQuantity(), 0);
    // Waits well beyond the delay of 0.3, so that a late answer would have had time to turn up.
    // Here false, the wait running out, is the success.
    EXPECT_FALSE(m_kApp.Pump(m_kNetwork, 1, 1000));
}

TEST_F(NetworkTest, AnswersReachOnlyTheActivationThatSentThem)
{
    Wm3::Mode kMode;
    CountingState kSender(&kMode);
    CountingState kOther(&kMode);
    m_kApp.SetMode(&kMode);

    struct Case
    {
        const char* Name;
        void (*AfterSend)(Wm3::Mode&, CountingState& rkSender, CountingState& rkOther);
        int Delivered;
    };
    // In the last case the very same state object is current when the answer comes, yet it gets
    // nothing. Comparing state pointers is therefore not enough: entering a state again has to
    // count as a new activation.
    const Case CASES[] = {
        {"still current", [](Wm3::Mode&, CountingState&, CountingState&) {}, 1},
        {"another state", [](Wm3::Mode& rkMode, CountingState&, CountingState& rkOther) { rkMode.SetState(&rkOther); }, 0},
        {"entered again",
         [](Wm3::Mode& rkMode, CountingState& rkSender, CountingState&) { rkMode.SetState(&rkSender); }, 0},
    };
    for (const Case& rkCase : CASES)
    {
        kMode.SetState(&kSender);
        // Cleared after SetState, so that only what arrives from here on is counted.
        kSender.Events = 0;
        kOther.Events = 0;
        Pointer<ClientRequest> pkRequest = NewGame();
        ASSERT_TRUE(m_kNetwork.Send(pkRequest, &kMode, &kSender));
        rkCase.AfterSend(kMode, kSender, kOther);
        // Loops on the pending requests because a dropped answer is never recorded; waiting for a
        // count would run into the time limit.
        while (m_kNetwork.GetPendingQuantity() > 0)
        {
            m_kNetwork.WaitForAnswer(20);
            m_kNetwork.Update(&m_kApp);
        }
        EXPECT_EQ(kSender.Events, rkCase.Delivered) << rkCase.Name;
        EXPECT_EQ(kOther.Events, 0) << rkCase.Name;
        // The engine let go of the request once the answer was handled.
        EXPECT_EQ(pkRequest->GetReferences(), 1) << rkCase.Name;
    }

    // A mode destroyed before the answer came.
    auto pkGone = std::make_unique<Wm3::Mode>();
    // Sent for a mode without a state, which is destroyed while the request is still pending.
    // Update must then drop the answer without touching the mode.
    ASSERT_TRUE(m_kNetwork.Send(NewGame(), pkGone.get(), nullptr));
    pkGone.reset();
    const size_t uiBefore = m_kApp.Answers.size();
    while (m_kNetwork.GetPendingQuantity() > 0)
    {
        m_kNetwork.WaitForAnswer(20);
        m_kNetwork.Update(&m_kApp);
    }
    EXPECT_EQ(m_kApp.Answers.size(), uiBefore);
    // The recorder is a fixture member and outlives kMode, so it must not keep the address.
    m_kApp.SetMode(nullptr);
}

}  // namespace
