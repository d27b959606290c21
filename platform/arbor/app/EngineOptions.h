#pragma once

#include <string>

namespace Wm3 {

class Command;

// Reading the engine's own command-line options, shared by the display back
// ends. Each reader leaves its value alone when the option is not given and
// answers false, with an error line, when it is given with a wrong value or
// none.

// True when the command line holds the option "-" + acName.
bool IsOptionGiven(const Command& rkCommand, const char* acName);

// A whole number of 1 or more.
bool ReadCountOption(Command& rkCommand, const char* acName, int& riValue);

// A decimal number of seconds above 0 and at most dMax.
bool ReadSecondsOption(Command& rkCommand, const char* acName, double dMax, double& rdValue);

// Any text but an empty one.
bool ReadTextOption(Command& rkCommand, const char* acName, std::string& rkValue);

}  // namespace Wm3
