/*
 * Turns a session event into an outcome and, for failures, into a message box. Handle checks the
 * event's own error code first and looks at the request's error only when that code is 0. Success
 * and an answer with nothing in it return early without showing a box; the other paths fill rkBox
 * and end in ShowAnswerBox.
 */
#include "bx/app/ServerAnswer.h"

#include "bx/app/BX.h"
#include "platform/arbor/event/SessionEvent.h"
#include "platform/arbor/network/ClientRequest.h"


ServerAnswer::Outcome ServerAnswer::Handle(const Wm3::Event& rkEvent, AnswerBox& rkBox)
{
    if (!rkEvent.IsDerived(Wm3::SessionEvent::TYPE))
        return NOT_AN_ANSWER;
    const auto& rkAnswer = static_cast<const Wm3::SessionEvent&>(rkEvent);
    const Wm3::ClientRequest* pkRequest = rkAnswer.GetRequest();
    // Clears what an earlier answer left in the box. An event of another type has returned by now
    // and leaves the caller's box as it was.
    rkBox = AnswerBox();
    if (rkAnswer.GetErrorCode() != 0)
    {
        BX::ShowNetworkError(rkBox, rkAnswer.GetErrorText(), rkAnswer.GetErrorCode());
    }
    else
    {
        // A missing request counts as a network error, which is why the ERROR_COMMAND case can use
        // pkRequest without a null check.
        switch (pkRequest ? pkRequest->GetError() : Wm3::ClientRequest::ERROR_NETWORK)
        {
        case Wm3::ClientRequest::ERROR_NONE:
            return SUCCESS;
        case Wm3::ClientRequest::ERROR_RETRY:
            rkBox.Dialog = "networkbox_retry";
            rkBox.TextElement = "networkbox_retry_message";
            rkBox.TranslationKey = "message_network_retry";
            break;
        case Wm3::ClientRequest::ERROR_COMMAND:
            BX::ShowNetworkError(rkBox, pkRequest->GetErrorCommandMessage(), pkRequest->GetErrorCommandCode());
            break;
        case Wm3::ClientRequest::ERROR_NETWORK:
            rkBox = NetworkErrorBox();
            break;
        case Wm3::ClientRequest::ERROR_NOTHING:
            return NOTHING;
        default:
            break;  // the message box with whatever it holds
        }
    }
    BX::ShowAnswerBox(rkBox);
    return SHOWN;
}

AnswerBox ServerAnswer::NetworkErrorBox()
{
    AnswerBox kBox;
    kBox.Dialog = "networkbox";
    kBox.TextElement = "networkbox_message";
    kBox.TranslationKey = "message_network_error";
    return kBox;
}
