#pragma once

#include "base/core/String.h"

// What a run tells its Updater: where the update server is, which version
// file to begin with, and how the run behaves. The host, port and paths are
// settings of the run (options and configuration), never built in.
struct UpdaterSettings
{
    // The update server; empty means none.
    Wm3::String m_kHost;
    int m_iPort = 80;
    // The path of the newest version file on the server (VersionFilePath).
    Wm3::String m_kVersionFilePath;
    // A plain version file on disk to use instead of the server; empty for
    // none.
    Wm3::String m_kLocalFile;
    // The update window's run (downloads a new Updater); false for checks.
    bool m_bWindowRun = true;
    // Skips the test of the Updater program's own digest.
    bool m_bNoHash = false;
    // The Updater program's own file, whose SHA-256 the version file names.
    Wm3::String m_kOwnPath;
    // The proxy as the system's Internet settings give it: whether it is on,
    // and its server text ("host[:port]" or "name=value;..." entries).
    bool m_bProxyEnable = false;
    Wm3::String m_kProxyServer;
};

// The path of the newest version file of a game, edition and endowment:
// "/game/versions/version.edition.endowment.txt.bin", or with a test
// directory "/testdirectory/test/version.edition.endowment.txt.bin".
Wm3::String VersionFilePath(const char* game, const char* edition, const char* endowment,
                            const char* testDirectory);
