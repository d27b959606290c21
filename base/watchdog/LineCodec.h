#pragma once

#include "base/core/String.h"
#include "base/core/TArray.h"

// The field codec of the watchdog line protocol. A line is a list of fields
// joined by ';'; inside a field the five characters LF, '&', ';', '=' and '\'
// are written as a backslash and their two-digit decimal code ("\10", "\38",
// "\59", "\61", "\92"); every other byte stands for itself.

// The field with the five characters escaped.
Wm3::String EncodeField(const Wm3::String& field);

// Undoes EncodeField. False, with field empty, when a backslash is not
// followed by two decimal digits forming 10, 38, 59, 61 or 92.
bool DecodeField(const Wm3::String& text, Wm3::String& field);

// The encoded fields joined by ';' (an empty list gives the empty text).
Wm3::String EncodeLine(const Wm3::TArray<Wm3::String>& fields);

// Splits text at every ';' (empty fields kept, so there is always at least
// one) and decodes each field into fields, which is emptied first. False, with
// fields empty, when any field is undecodable.
bool DecodeLine(const Wm3::String& text, Wm3::TArray<Wm3::String>& fields);
