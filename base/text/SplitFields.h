#pragma once

#include "base/core/String.h"
#include "base/core/TArray.h"

// Appends the pieces of text between its ';' separators to fields, in order
// and empty pieces included: "a;;b;" gives "a", "", "b", "". An empty or null
// text gives one empty field. No escapes are recognised.
void SplitFields(Wm3::TArray<Wm3::String>& fields, const char* text);
