/*
 * Maps a start-up option text to its mode by a linear search through a fixed table, with NONE for
 * null or unmatched text.
 */
#include "bx/app/InitialMode.h"

#include <cstring>

namespace {

struct InitialModeName
{
    const char* m_acText;
    InitialMode m_eMode;
};

// A new mode needs a row here as well as its enum value; without the row its text parses as NONE.
const InitialModeName INITIAL_MODES[] = {
    {"racemode", InitialMode::RACE},
    {"menumode", InitialMode::MENU},
    {"splashmode", InitialMode::SPLASH},
    {"shadertestmode", InitialMode::SHADER_TEST},
    {"validationmode", InitialMode::VALIDATION},
    {"tvmode", InitialMode::TV},
};

}  // namespace

InitialMode ParseInitialMode(const char* acText)
{
    if (!acText)
        return InitialMode::NONE;
    for (const InitialModeName& rkName : INITIAL_MODES)
    {
        if (std::strcmp(rkName.m_acText, acText) == 0)
            return rkName.m_eMode;
    }
    return InitialMode::NONE;
}
