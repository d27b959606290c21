/*
 * Hands out the text of macros set for the build, so that callers ask these functions and need no
 * macro definitions of their own.
 */
#include "updater/program/BuildSettings.h"

const char* BuildSettings::UpdateHost()
{
    return BX_UPDATE_HOST;
}

const char* BuildSettings::TestUpdateHost()
{
    return BX_TEST_UPDATE_HOST;
}

const char* BuildSettings::TestDirectory()
{
    return BX_UPDATE_TEST_DIRECTORY;
}

const char* BuildSettings::PublicKey()
{
    return BX_UPDATER_PUBLIC_KEY;
}

const char* BuildSettings::ErrorReportUrl()
{
    return BX_ERROR_REPORT_URL;
}

const char* BuildSettings::ErrorReportSalt()
{
    return BX_ERROR_REPORT_SALT;
}
