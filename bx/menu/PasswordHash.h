#pragma once

#include <string>

// The only form in which a password is kept in the profile file and sent
// to the game server: the base64 text (44 characters) of the SHA-256 digest
// of the MD5 digest of the password's UTF-8 bytes. The server compares this
// text, so its form must not change.
std::u16string HashPassword(const std::u16string& rkPassword);
