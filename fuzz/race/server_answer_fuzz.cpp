// Reads arbitrary bytes as a game server's answer to a request of the live
// race and the statistics commands, then every column through each typed
// read and the race's answer readers. An answer that is refused must leave
// the request as it was (a network error, no columns); one that is taken
// must give each command at most the columns the body holds.
#include "bx/race/LiveRaceAnswers.h"
#include "platform/arbor/network/ClientRequest.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Wm3::ClientRequest kRequest;
    for (const char* acName : {"sendgame", "newgame", "getranking", "getghost", "stats_player"})
        kRequest.AddCommand(acName);
    const bool bRead = kRequest.ReadAnswer(reinterpret_cast<const char*>(data), size);
    for (int i = 0; i < kRequest.GetCommandQuantity(); ++i)
    {
        const Wm3::ClientCommand* pkCommand = kRequest.GetCommand(i);
        const int iColumns = pkCommand->GetResponseColumnQuantity();
        if ((!bRead && iColumns != 0) || static_cast<std::size_t>(iColumns) > size)
            std::abort();
        for (int c = -1; c <= iColumns; ++c)
        {
            pkCommand->GetResponseColumn(c);
            pkCommand->GetResponseColumnW(c);
            pkCommand->GetResponseColumnInt(c);
        }
    }
    if (!bRead && kRequest.GetError() != Wm3::ClientRequest::ERROR_NETWORK)
        std::abort();
    LiveRaceAnswers::ReadNewGame(kRequest);
    LiveRaceAnswers::ReadGhost(kRequest);
    LiveRaceAnswers::ReadSendGame(kRequest);
    return 0;
}
