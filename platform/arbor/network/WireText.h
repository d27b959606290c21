#pragma once

#include <string>
#include <vector>

namespace Wm3 {

// The line form of the game-server protocol (docs/game-server-protocol.md):
// a line is fields separated by single blanks, and every field is
// percent-escaped, so no value can hold a blank, a line end or a '%' of its
// own and none can add fields, parameters or commands.

// ASCII letters, digits and - . _ ~ stay; every other byte becomes %XX.
std::string EscapeField(const std::string& rkValue);

// The bytes of an escaped field; false for a '%' without two hexadecimal
// digits or a byte that escaping never leaves (a blank, a control byte).
bool UnescapeField(const std::string& rkField, std::string& rkValue);

// A whole decimal int ("-12"); false for anything else or a number outside
// the int range.
bool ReadWireInt(const std::string& rkText, int& riValue);

// The fields of one line, at each blank (two blanks enclose an empty field).
std::vector<std::string> SplitLine(const std::string& rkLine);

// One line of escaped fields, ended by a line feed.
std::string JoinLine(const std::vector<std::string>& rkValues);

}  // namespace Wm3
