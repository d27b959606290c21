#pragma once

// Values a release build sets at configure time (CMake cache variables of
// the same names); each is empty unless set. None is kept in the sources.
struct BuildSettings
{
    // The update server "host[:port]" and the test server with its
    // directory (the option "test" needs both).
    static const char* UpdateHost();
    static const char* TestUpdateHost();
    static const char* TestDirectory();
    // The public key text version files are checked with.
    static const char* PublicKey();
    // The error report's page (up to its "?") and the check word's salt.
    static const char* ErrorReportUrl();
    static const char* ErrorReportSalt();
};
