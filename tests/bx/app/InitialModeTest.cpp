/*
 * Checks that a start mode is recognised only when its text matches exactly.
 */
#include "bx/app/InitialMode.h"

#include <gtest/gtest.h>

namespace {

TEST(InitialMode, TextsAreComparedExactly)
{
    struct Case
    {
        const char* text;
        InitialMode mode;
    };
    // Neither a shortened text such as "race" nor an extended one such as "tvmodes" is accepted,
    // and a null pointer gives NONE like an empty text.
    const Case cases[] = {
        {"racemode", InitialMode::RACE},
        {"menumode", InitialMode::MENU},
        {"splashmode", InitialMode::SPLASH},
        {"shadertestmode", InitialMode::SHADER_TEST},
        {"validationmode", InitialMode::VALIDATION},
        {"tvmode", InitialMode::TV},
        {"RaceMode", InitialMode::NONE},
        {"racemode ", InitialMode::NONE},
        {"race", InitialMode::NONE},
        {"tvmodes", InitialMode::NONE},
        {"", InitialMode::NONE},
        {nullptr, InitialMode::NONE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseInitialMode(c.text), c.mode) << (c.text ? c.text : "(null)");
}

}  // namespace
