#pragma once

#include "base/core/String.h"

namespace Wm3 {

// SHA-256 of `length` bytes at `data` into `digest` (32 bytes, in the
// standard's byte order). A null `data` or a length of 0 or less counts as no
// bytes; a null `digest` does nothing.
void SHA256(unsigned char digest[32], const void* data, int length);

}  // namespace Wm3

// SHA-256 of `length` bytes at `data` (as Wm3::SHA256) in this thread's result
// block of 40 bytes: the digest in the first 32, zeros in the rest. The next
// call on the same thread overwrites the block; copy what you keep.
const unsigned char* SHA256Buffer(const void* data, int length);

// SHA-256 of a file's bytes in this thread's result block of 40 bytes (digest
// first, then zeros), its own block apart from SHA256Buffer's:
// - null when the file cannot be opened for reading;
// - the block all zero when `path` is null or a read fails part-way;
// - otherwise the digest of the whole file.
// The next call on the same thread overwrites the block; copy what you keep.
const unsigned char* SHA256File(const char* path);

// The 32 bytes at `digest` as 64 lower-case hexadecimal digits; a null
// pointer gives "0".
Wm3::String DigestToHex(const unsigned char* digest);
