#pragma once

#include <string>

// strings.xml: every text key the game, its menus and the settings window
// ask for, in English and German (the fallback language is English).
std::string MakeStrings();
