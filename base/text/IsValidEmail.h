#pragma once

#include <string>

namespace Wm3 {

// Whether the text has the form of an e-mail address a person types:
// local-part@domain, at most 254 characters, no blanks or control
// characters; the local part at most 64 characters, neither starting nor
// ending with '.' nor holding "..", and without the characters
// ( ) < > [ ] , ; : \ "; the domain two or more labels of letters, digits
// and '-' (not at a label's ends) parted by single dots. Letters outside
// ASCII count as letters.
bool IsValidEmail(const std::u16string& rkText);

}  // namespace Wm3
