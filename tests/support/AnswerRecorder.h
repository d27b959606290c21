#pragma once

#include "platform/arbor/app/ArkApplication.h"
#include "platform/arbor/event/NetworkEvent.h"
#include "platform/arbor/event/SessionEvent.h"
#include "platform/arbor/network/ClientRequest.h"
#include "platform/arbor/network/Network.h"

#include <chrono>
#include <string>
#include <vector>

// An application that keeps what every game-server answer it is handed
// held (the answers go on to its current mode too), and pumps a network
// until enough answers came.
class AnswerRecorder : public Wm3::ArkApplication
{
public:
    struct Answer
    {
        bool Session = false;  // a SessionEvent, else a NetworkEvent
        int EventCode = 0;
        std::u16string EventText;
        int Error = -1;        // the request's GetError
        int CommandCode = 0;
        std::vector<std::vector<std::string>> Columns;  // per command
    };

    void NotifyShutdown(int) override {}

    void HandleEvent(const Wm3::Event& rkEvent) override
    {
        if (rkEvent.IsDerived(Wm3::AnswerEvent::TYPE))
        {
            const auto& rkAnswer = static_cast<const Wm3::AnswerEvent&>(rkEvent);
            Answer kAnswer;
            kAnswer.Session = rkEvent.IsExactly(Wm3::SessionEvent::TYPE);
            kAnswer.EventCode = rkAnswer.GetErrorCode();
            kAnswer.EventText = rkAnswer.GetErrorText();
            const Wm3::ClientRequest* pkRequest = rkAnswer.GetRequest();
            kAnswer.Error = pkRequest->GetError();
            kAnswer.CommandCode = pkRequest->GetErrorCommandCode();
            for (int i = 0; i < pkRequest->GetCommandQuantity(); ++i)
                kAnswer.Columns.push_back(pkRequest->GetCommand(i)->GetResponseColumns());
            Answers.push_back(kAnswer);
        }
        ArkApplication::HandleEvent(rkEvent);
    }

    // Runs rkNetwork's Update until uiCount answers in all were kept or
    // iMilliseconds passed; whether they were.
    bool Pump(Wm3::Network& rkNetwork, size_t uiCount, int iMilliseconds = 20000)
    {
        const auto kEnd = std::chrono::steady_clock::now() + std::chrono::milliseconds(iMilliseconds);
        while (Answers.size() < uiCount && std::chrono::steady_clock::now() < kEnd)
        {
            rkNetwork.WaitForAnswer(20);
            rkNetwork.Update(this);
        }
        return Answers.size() >= uiCount;
    }

    std::vector<Answer> Answers;
};
