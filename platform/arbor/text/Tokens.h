#pragma once

#include "base/core/String.h"
#include "base/core/TArray.h"

#include <string>

namespace Wm3 {

// Splits text at each separator character; n separators give n + 1 tokens
// ("a,,b" gives "a", "", "b"; the empty text gives one empty token). A quote
// character other than NUL starts and ends a quoted stretch: separators in it
// do not split, and the quote characters themselves are dropped (an
// unterminated stretch runs to the end). With trimBlanks, blanks and tabs
// outside quoted stretches are removed from both ends of each token; with
// skipEmpty, tokens left empty are dropped. The array has quantity 0,
// maximum 1 and growth 1 before the first token.
TArray<String> Tokenize(const char* text, char separator, bool skipEmpty = false, bool trimBlanks = false,
                        char quote = '\0');
TArray<std::u16string> Tokenize(const char16_t* text, char16_t separator, bool skipEmpty = false,
                                bool trimBlanks = false, char16_t quote = u'\0');

// Replaces every occurrence of token in text by replacement, left to right;
// inserted text is not searched again. Returns the number of replacements;
// an empty or null token replaces nothing.
int ReplaceToken(std::u16string& text, const char16_t* token, const char16_t* replacement);

}  // namespace Wm3
