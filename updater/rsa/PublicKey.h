#pragma once

#include <cstddef>
#include <vector>

// The process-wide RSA public key that version files are checked with, and
// the raw public-key operation on their 128-byte blocks.

// Loads the key from its key text (a setting): base64 of a record of three
// length-prefixed fields (key type, exponent, modulus; lengths 4-byte
// big-endian, numbers big-endian). The exponent may have at most 4
// significant bytes and the modulus at most 128 (1024 bits); leading zero
// bytes do not count. Returns 0, or 1, 2 or 3 for the first field that did
// not load; a part that did not load leaves the key unusable.
int LoadPublicKey(const char* keyText);

// Whether both parts of the key are loaded.
bool IsPublicKeyLoaded();

// Decrypts a whole version file: each 128-byte block (a shorter last piece
// is zero-filled) is read as a little-endian number c, and m = c^e mod n is
// written back in the same order, each block 127 bytes after the last, so
// that plain holds the 127-byte payloads followed by the last block's top
// byte (127 * blocks + 1 bytes), then one NUL that is always there. False
// (plain empty) without data or without a loaded key.
bool RsaDecrypt(const unsigned char* data, std::size_t length, std::vector<char>& plain);

// Bytes of one cipher block.
constexpr std::size_t RsaBlockSize = 128;
