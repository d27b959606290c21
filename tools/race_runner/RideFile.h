#pragma once

#include <string>

// Reads the ride text in the file at acPath (any file that can be read, a
// pipe too), without the line breaks at its end. False with the reason in
// rkError when the file cannot be opened or read (a directory, say), or holds
// more than the longest ride text and a line break: such a file is refused by
// its size, or once that many bytes have come, never read whole.
bool ReadRideFile(const char* acPath, std::string& rkText, std::string& rkError);
