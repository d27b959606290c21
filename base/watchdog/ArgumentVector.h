#pragma once

#include "base/core/String.h"

#include <string>
#include <vector>

// Conversions between an argument vector and the one-text command line that
// the option parser reads.

// The tokens of text as NextToken gives them at blanks, tabs, CR and LF: a
// token that begins with a double quote runs to a separator directly behind
// a double quote and loses its first and last character.
std::vector<std::string> SplitArguments(const char* text);

// The arguments joined by blanks, each one that is empty, holds a separator
// or begins with a double quote wrapped in double quotes, so that
// SplitArguments gives the same arguments back. An argument holding a double
// quote directly followed by a separator cannot be written so: it comes back
// split there.
Wm3::String JoinArguments(const std::vector<std::string>& arguments);
