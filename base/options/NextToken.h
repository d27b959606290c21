#pragma once

// Quote-aware tokenizer. The first call passes the text; later calls pass
// null and continue at cursor. Returns the next token, or null when only
// separators (or nothing) remain; cursor then rests on the text's end.
//
// Leading separators are skipped. A token ends at the text's end or at a
// separator; a token that begins with a double quote ends only at a separator
// directly behind a double quote (the opening one included), so blanks inside
// quotes stay in the token. A quoted token of two or more characters loses its
// first and its last character (normally the quotes). The text is written to:
// a NUL ends each token in place. Null separators count as none.
char* NextToken(char* text, const char* separators, char*& cursor);
