#pragma once

#include "base/core/String.h"

#include <string>

// What the error report after an abnormal end of the game carries besides
// the options (the process option set).
struct ErrorReportInput
{
    // The option "bugreport": the report page's URL up to its "?".
    std::string m_kBase;
    int m_iExitCode = 0;
    // The watchdog parameter "versionhash"; empty for unknown.
    std::string m_kVersionHash;
    // The run's installation identifier; empty when it has none.
    std::string m_kInstallation;
    // The check word's salt, shared with the report server (a build
    // setting).
    std::string m_kSalt;
    // The game's log (UTF-16 little-endian text).
    std::string m_kGameLog;
};

// The report URL: base, "exitcode=", "&versionhash=", the options as query
// parameters, "&r=" and the check word (MD5 of salt, exit code and
// installation id), then "&log=" and the game log's tail as base64 of its
// bzip2-compressed UTF-8 text, cut at line starts until the URL stays below
// 2048 characters ("error", "bz2error" or the escaped system message when
// no tail can be sent).
std::string MakeErrorReportUrl(const ErrorReportInput& input);

// Opens url with the user's default handler, only when it is an http or
// https address: the program named by the environment variable
// BX_URL_OPENER (for tests) or else "xdg-open", with the URL as its one
// argument, never through a shell. False when refused or not started.
bool OpenUrl(const std::string& url);
