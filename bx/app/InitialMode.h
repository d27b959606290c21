#pragma once

// The mode named by the command-line option "initialmode", which the game
// enters at the end of its start-up.
enum class InitialMode
{
    NONE,  // any other text: the mode the start-up made stays
    RACE,
    MENU,
    SPLASH,
    SHADER_TEST,
    VALIDATION,
    TV
};

// The texts "racemode", "menumode", "splashmode", "shadertestmode",
// "validationmode" and "tvmode", compared exactly (letter case counts); any
// other text, and null, give NONE.
InitialMode ParseInitialMode(const char* acText);
