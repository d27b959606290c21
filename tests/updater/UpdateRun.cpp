// One update run for the tests, as a real process (so that a test can kill
// it at any moment):
//   update_run DIR HOST PORT PATH KEYFILE RESULTFILE ANSWER_MS [OWNPATH|-] [check]
// runs in DIR, loads the public key text from KEYFILE, steps an Updater
// until its run ends and writes the final state, the version hash, the number of
// packets counted for the run, and the error text to RESULTFILE. Without
// OWNPATH (or with "-") the Updater check is skipped. A check run ends when
// its packet list is known or a new Updater is needed, as its owner stops it.
#include "platform/os/Clock.h"
#include "platform/os/DescriptorIo.h"
#include "updater/client/Updater.h"
#include "updater/http/HTTPConnection.h"
#include "updater/http/HttpTimings.h"
#include "updater/http/Transfer.h"
#include "updater/rsa/PublicKey.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc < 7)
        return 100;
    std::string keyText;
    std::ifstream(argv[5]) >> keyText;
    const std::string result = argv[6];
    if (::chdir(argv[1]) != 0)
        return 101;
    Os::IgnoreBrokenPipe();
    LoadPublicKey(keyText.c_str());
    GetHttpTimings().m_iStepMilliseconds = 20;
    if (argc > 7)
        GetHttpTimings().m_iAnswerMilliseconds = std::atoi(argv[7]);
    HTTPConnection::startup();

    UpdaterSettings settings;
    settings.m_kHost = argv[2];
    settings.m_iPort = std::atoi(argv[3]);
    settings.m_kVersionFilePath = argv[4];
    const std::string ownPath = argc > 8 ? argv[8] : "-";
    settings.m_bNoHash = ownPath == "-";
    if (!settings.m_bNoHash)
        settings.m_kOwnPath = ownPath.c_str();
    settings.m_bWindowRun = !(argc > 9 && std::string(argv[9]) == "check");
    int state = 0;
    std::u16string error;
    std::string versionHash;
    int packets = 0;
    {
        Updater updater(settings);
        for (;;)
        {
            const bool bEnded = updater.Step(0);
            state = updater.GetState();
            if (bEnded || state == Updater::StateOffline || state == Updater::StateUpdaterSaved ||
                state == Updater::StateDone || state >= Updater::StateError)
                break;
            if (!settings.m_bWindowRun &&
                (state == Updater::StatePacketList || state == Updater::StateUpdaterDownload))
                break;
            Os::SleepMilliseconds(2);
        }
        error = updater.GetErrorText();
        versionHash = static_cast<const char*>(updater.GetVersionHash());
        packets = updater.CountPacketsDone();
    }
    DropSharedConnection();
    HTTPConnection::shutdown();

    std::ofstream out(result, std::ios::binary);
    out << state << "\n" << (versionHash.empty() ? "-" : versionHash) << "\n" << packets << "\n";
    for (const char16_t c : error)
        out << static_cast<char>(c < 128 ? c : '?');
    out << "\n";
    return out ? 0 : 102;
}
