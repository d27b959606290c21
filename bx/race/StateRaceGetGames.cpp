/*
 * Asks the server for an unchecked ride and turns the answer into validation jobs. Ask sends the
 * request, either on entering the state or when a back-off ends; the answer reaches HandleEvent,
 * ReadJobs queues its rides on the mode and NextJob starts the first. A failure or an answer
 * without rides sets m_dWait, which Wait counts down before asking again.
 */
#include "bx/race/StateRaceGetGames.h"

#include "base/log/Log.h"
#include "base/text/TextConversion.h"
#include "bx/race/RaceValidationMode.h"
#include "bx/race/StateRaceValidate.h"
#include "platform/arbor/event/SessionEvent.h"
#include "platform/arbor/network/ClientRequest.h"
#include "platform/arbor/network/Session.h"
#include "platform/arbor/text/Tokens.h"

#include <memory>

namespace {

// A decimal integer that fills the whole text (an optional minus sign, then
// digits, within int).
std::optional<int> ReadDecimal(const std::u16string& rkText)
{
    // Empty text and a lone minus sign both end here, as no digit is left. The limit of 10 digits
    // keeps the sum below well within 64 bits, and leading zeros count towards it.
    size_t i = rkText.size() > 0 && rkText[0] == u'-' ? 1 : 0;
    if (i == rkText.size() || rkText.size() - i > 10)
        return std::nullopt;
    long long llValue = 0;
    for (; i < rkText.size(); ++i)
    {
        if (rkText[i] < u'0' || rkText[i] > u'9')
            return std::nullopt;
        llValue = llValue * 10 + (rkText[i] - u'0');
    }
    if (rkText[0] == u'-')
        llValue = -llValue;
    // Ten digits can still exceed int: 2147483648 is refused, while -2147483648 passes.
    if (llValue < INT32_MIN || llValue > INT32_MAX)
        return std::nullopt;
    return static_cast<int>(llValue);
}

}  // namespace

const Wm3::Rtti StateRaceGetGames::TYPE("StateRaceGetGames", &StateRaceValidationMode::TYPE);

StateRaceGetGames::StateRaceGetGames(RaceValidationMode* pkMode) : StateRaceValidationMode(pkMode), m_dWait(0.0)
{
}

const Wm3::Rtti& StateRaceGetGames::GetType() const
{
    return TYPE;
}

void StateRaceGetGames::NotifyActivation(Wm3::ModeState*)
{
    // The bikes of the last ride go even when a back-off holds the next request.
    GetValidationMode().RemoveBikes();
    if (!IsWaiting())
        Ask();
}

void StateRaceGetGames::Wait(double dFrameTime)
{
    // Without a back-off a request is already under way, and returning here keeps it from being
    // sent again every frame.
    if (!IsWaiting())
        return;
    m_dWait -= dFrameTime;
    if (!IsWaiting())
        Ask();
}

void StateRaceGetGames::Ask()
{
    RaceValidationMode& rkMode = GetValidationMode();
    mpRequest = new Wm3::ClientRequest;
    mpRequest->AddCommand("getuncheckedgames");
    mpRequest->AddParameter("maxlevel", 1);
    mpRequest->AddParameter("maxrankingpos", 10000);
    mpRequest->AddParameter("maxquantity", 1);
    // Qualifying rides are selected by track and weather; a tournament's id takes the place of
    // both.
    if (rkMode.GetTournamentId() < 0)
    {
        mpRequest->AddParameter("track", rkMode.GetTrackID());
        mpRequest->AddParameter("weather", 1);
    }
    else
    {
        mpRequest->AddParameter("tournamentid", rkMode.GetTournamentId());
    }
    // A request that cannot be sent starts the back-off right here, and Wait repeats it later.
    if (!rkMode.GetSession().Send(mpRequest, &rkMode, this))
    {
        Wm3::LogError("getgames failed");
        m_dWait = BACK_OFF;
    }
}

void StateRaceGetGames::HandleEvent(const Wm3::Event& rkEvent)
{
    // The cast below is valid only for session events, so other events are dropped.
    if (!rkEvent.IsDerived(Wm3::SessionEvent::TYPE))
        return;
    const auto& rkAnswer = static_cast<const Wm3::SessionEvent&>(rkEvent);
    const Wm3::ClientRequest& rkRequest = *rkAnswer.GetRequest();
    // An answer that could not be read, or a failed command, fails the
    // request as a lost answer does.
    if (rkAnswer.GetErrorCode() != 0 || rkRequest.GetError() != Wm3::ClientRequest::ERROR_NONE)
    {
        Wm3::LogError("getgames failed");
        m_dWait = BACK_OFF;
    }
    else if (ReadJobs(rkRequest) == 0)
    {
        // An answer without usable rides is no error and is not logged, but without the pause the
        // next request would follow at once.
        m_dWait = BACK_OFF;
    }
    // Runs after every outcome. With rides queued it enters the first; with none it selects this
    // state again, so m_dWait has to be set before this call for the activation not to ask
    // immediately.
    GetValidationMode().NextJob();
}

int StateRaceGetGames::ReadJobs(const Wm3::ClientRequest& rkRequest)
{
    int iJobs = 0;
    for (int i = 0; i < rkRequest.GetCommandQuantity(); ++i)
    {
        const Wm3::ClientCommand& rkCommand = *rkRequest.GetCommand(i);
        if (rkCommand.GetName() != "getuncheckedgames")
            continue;
        // Of three columns, 0 and 1 are read as rides and 2 as the count. A count that is no
        // number is only logged, and the columns before it are still read; with no columns the
        // loop does not run.
        const int iColumns = rkCommand.GetResponseColumnQuantity();
        if (iColumns == 0)
            Wm3::LogError("getuncheckedgames answered without columns");
        else if (!ReadDecimal(rkCommand.GetResponseColumnW(iColumns - 1)))
            Wm3::LogError("getuncheckedgames: the last column is no ride count, rides may be missing");
        // The last column is never a ride.
        for (int c = 0; c + 1 < iColumns; ++c)
        {
            std::optional<Ride> kRide = ReadRide(rkCommand.GetResponseColumnW(c));
            // An unreadable ride is skipped and the others are kept. It does not count either, so
            // an answer of nothing but such rides leads to the back-off.
            if (!kRide)
                continue;
            GetValidationMode().AddJob(std::make_unique<StateRaceValidate>(
                &GetValidationMode(), kRide->m_kNick, kRide->m_iTime, kRide->m_iCredit, kRide->m_kRideText));
            ++iJobs;
        }
    }
    return iJobs;
}

std::optional<StateRaceGetGames::Ride> StateRaceGetGames::ReadRide(const std::u16string& rkColumn)
{
    const Wm3::TArray<std::u16string> kFields = Wm3::Tokenize(rkColumn.c_str(), u',');
    // The fields are nick, time, credit and ride text, in that order; those after the fourth are
    // ignored.
    if (kFields.GetQuantity() < 4)
    {
        Wm3::LogError("unchecked ride skipped: %d fields", kFields.GetQuantity());
        return std::nullopt;
    }
    const std::optional<int> kTime = ReadDecimal(kFields[1]);
    const std::optional<int> kCredit = ReadDecimal(kFields[2]);
    // Both numbers must fill their whole field, so "61005" is read but "61005 " drops the ride,
    // not just the field.
    if (!kTime || !kCredit)
    {
        Wm3::LogError("unchecked ride skipped: its time or credit is no number");
        return std::nullopt;
    }
    Wm3::String kText;
    Wm3::Utf16ToAscii(kText, kFields[3].c_str());
    return Ride{kFields[0], *kTime, *kCredit, kText};
}
