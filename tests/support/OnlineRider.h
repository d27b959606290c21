#pragma once

#include "platform/arbor/network/ClientRequest.h"
#include "platform/arbor/network/Network.h"
#include "platform/arbor/network/Session.h"
#include "platform/wm3/object/Pointer.h"
#include "tests/support/AnswerRecorder.h"
#include "tests/support/LocalGameServer.h"
#include "tests/support/RiderAccount.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// A rider registered on the local game server, with its own network and a
// session connected with the rider's log-in.
struct OnlineRider
{
    OnlineRider(const LocalGameServer& rkServer, const std::u16string& rkNick)
    {
        Network.SetServer("127.0.0.1", rkServer.GetPort(), LocalGameServer::PATH);
        Network.Send(RiderAccount::NewRegistration(rkNick), nullptr, nullptr);
        EXPECT_TRUE(App.Pump(Network, 1));
        Session = std::make_unique<Wm3::Session>(&Network);
        Session->Connect(1, "de", rkNick, RiderAccount::PASSWORD_HASH, "", RiderAccount::CLIENT_HASH);
    }

    // Sends pkRequest through the session and waits for its answer (a test
    // failure when none comes or it is not a success); the answered request.
    Wm3::Pointer<Wm3::ClientRequest> Exchange(Wm3::ClientRequest* pkRequest)
    {
        Wm3::Pointer<Wm3::ClientRequest> pkHeld = pkRequest;
        EXPECT_TRUE(Session->Send(pkRequest, nullptr, nullptr));
        EXPECT_TRUE(App.Pump(Network, App.Answers.size() + 1));
        EXPECT_EQ(pkHeld->GetError(), 0);
        return pkHeld;
    }

    AnswerRecorder App;
    Wm3::Network Network;
    std::unique_ptr<Wm3::Session> Session;
};
