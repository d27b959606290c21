/*
 * Turns the server's reply to a live-race request into one Answer. Each public reader starts from
 * an empty Answer and asks the request for its commands by place and name. It hands each to a
 * helper that checks the column count before it writes anything. The helper's bool is added to
 * Found as 0 or 1, so a failed command neither stops the ones behind it nor leaves half-filled
 * fields. The places must stay in step with the order in which LiveRaceRequests adds the commands.
 */
#include "bx/race/LiveRaceAnswers.h"

#include "base/core/FloatToInt.h"
#include "base/log/Log.h"
#include "platform/arbor/network/ClientRequest.h"
#include "platform/arbor/text/Tokens.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

using Wm3::ClientCommand;
using Wm3::ClientRequest;

namespace {

// The bound is strict and set by the caller: 1 asks for at least two columns, 2 for at least
// three, though only columns 0 and 1 are read. Column 1 is divided by 1000.0 to keep fractions:
// 90500 becomes 90.5 seconds.
bool ReadGame(const ClientCommand* pkCommand, int iMoreThan, LiveRaceAnswers::Answer& rkAnswer)
{
    if (!pkCommand || pkCommand->GetResponseColumnQuantity() <= iMoreThan)
        return false;
    rkAnswer.HasGame = true;
    rkAnswer.Credit = pkCommand->GetResponseColumnInt(0);
    rkAnswer.GameSeconds = pkCommand->GetResponseColumnInt(1) / 1000.0;
    return true;
}

bool ReadGhostText(const ClientCommand* pkCommand, LiveRaceAnswers::Answer& rkAnswer)
{
    if (!pkCommand || pkCommand->GetResponseColumnQuantity() <= 1)
        return false;
    rkAnswer.HasGhost = true;
    rkAnswer.GhostText = pkCommand->GetResponseColumn(1);
    return true;
}

// Server text in a log line: line ends, other control characters and the
// log's field separator '|' become '?'.
std::u16string Loggable(std::u16string kText)
{
    std::replace_if(
        kText.begin(), kText.end(), [](char16_t c) { return c < 0x20 || c == u'|' || c == 0x7F; }, u'?');
    return kText;
}

// Non-ASCII characters become '?', where strtod stops: digits before one still count, and a field
// that does not start with a number gives 0.
int NumberPart(const std::u16string& rkField)
{
    std::string kNarrow;
    for (const char16_t c : rkField)
        kNarrow += c < 0x80 ? static_cast<char>(c) : '?';
    return FloatToInt(std::strtod(kNarrow.c_str(), nullptr));
}

bool ReadMessages(const ClientCommand* pkCommand, LiveRaceAnswers::Answer& rkAnswer)
{
    if (!pkCommand || pkCommand->GetResponseColumnQuantity() <= 2)
        return false;
    rkAnswer.HasMessages = true;
    rkAnswer.Messages.clear();
    const std::int64_t iN = pkCommand->GetResponseColumnInt(0);
    // A negative n still counts as a read command, with an empty message list.
    if (iN < 0)
        return true;
    // Up to column n + 3 in 64 bits, so that no n the server sends can
    // overflow the bound; the columns that exist bound it in any case.
    const std::int64_t iLast = std::min<std::int64_t>(iN + 3, pkCommand->GetResponseColumnQuantity() - 1);
    // With n = 2 and ten columns this reads columns 2 to 5; with n = 5 and only four columns it
    // stops at column 3.
    for (std::int64_t i = 2; i <= iLast; ++i)
    {
        const std::u16string kMessage = pkCommand->GetResponseColumnW(static_cast<int>(i));
        if (kMessage.empty())
            continue;
        Wm3::LogDebug(u"server message: %s", Loggable(kMessage).c_str());
        rkAnswer.Messages.push_back(kMessage);
    }
    return true;
}

bool ReadRanking(const ClientCommand* pkCommand, LiveRaceAnswers::Answer& rkAnswer)
{
    if (!pkCommand || pkCommand->GetResponseColumnQuantity() < 1)
        return false;
    const std::u16string kRanking = pkCommand->GetResponseColumnW(0);
    Wm3::LogDebug(u"ranking: %s", Loggable(kRanking).c_str());
    const Wm3::TArray<std::u16string> kFields = Wm3::Tokenize(kRanking.c_str(), u',', false, false);
    rkAnswer.HasRanking = true;
    rkAnswer.Ranks.clear();
    rkAnswer.Names.clear();
    rkAnswer.Times.clear();
    // k stands on the third field of a group, so seven fields give entries at k = 2 and k = 5 and
    // the seventh is dropped. The three lists grow together: one index names one entry in all of
    // them.
    for (int k = 2; k < kFields.GetQuantity(); k += 3)
    {
        rkAnswer.Ranks.push_back(NumberPart(kFields[k - 2]));
        rkAnswer.Names.push_back(kFields[k - 1]);
        rkAnswer.Times.push_back(NumberPart(kFields[k]));
    }
    return true;
}

}  // namespace

LiveRaceAnswers::Answer LiveRaceAnswers::ReadNewGame(const ClientRequest& rkRequest)
{
    Answer kAnswer;
    kAnswer.Found += ReadGame(rkRequest.GetCommand(0, "newgame"), 1, kAnswer);
    kAnswer.Found += ReadGhostText(rkRequest.GetCommand(1, "getghost"), kAnswer);
    return kAnswer;
}

LiveRaceAnswers::Answer LiveRaceAnswers::ReadGhost(const ClientRequest& rkRequest)
{
    Answer kAnswer;
    kAnswer.Found += ReadGhostText(rkRequest.GetCommand(0, "getghost"), kAnswer);
    kAnswer.Found += ReadGame(rkRequest.GetCommand(1, "newgame"), 2, kAnswer);
    return kAnswer;
}

// Without a ghost command at place 3 Found reaches at most 3, so SEND_GAME_NEEDED then requires
// all the others; with one, any single command may fail.
LiveRaceAnswers::Answer LiveRaceAnswers::ReadSendGame(const ClientRequest& rkRequest)
{
    Answer kAnswer;
    kAnswer.Found += ReadMessages(rkRequest.GetCommand(0, "sendgame"), kAnswer);
    kAnswer.Found += ReadGame(rkRequest.GetCommand(1, "newgame"), 2, kAnswer);
    kAnswer.Found += ReadRanking(rkRequest.GetCommand(2, "getranking"), kAnswer);
    kAnswer.Found += ReadGhostText(rkRequest.GetCommand(3, "getghost"), kAnswer);
    return kAnswer;
}
