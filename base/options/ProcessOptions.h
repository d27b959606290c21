#pragma once

#include "base/core/String.h"
#include "base/options/Command.h"

// The process option set: null until start-up builds it, read-only after.
extern Wm3::Command* ProcessOptions;

// True only when ProcessOptions holds the option with a value other than
// "0". The lookup consumes that occurrence, as Command::Boolean does, so a
// second call for the same name looks for a later occurrence.
bool GetBooleanOption(const char* name);

// The options of ProcessOptions as URL query parameters: for the elements
// 2, 4, 6, ... by position, "&" + name without one leading '-' + "=" + value,
// both escaped. The value is the element behind the name, or the last element
// for a name at the very end. Empty when ProcessOptions is null or holds
// fewer than 3 elements.
Wm3::String CommandLineAsQuery();
