#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Standard output of a command line run by the shell (a reference tool such
// as a coreutils program); a failed start or a non-zero exit status fails the
// calling test.
std::string CommandOutput(const std::string& commandLine);

// `count` bytes from a fixed generator, the same for every seed on every run.
std::vector<unsigned char> PseudoRandomBytes(std::size_t count, std::uint32_t seed);

// Inputs where block and group boundaries matter: no bytes; 55, 56, 63, 64
// and 65 bytes around the 64-byte digest blocks; 3 MB and 5 bytes.
std::vector<std::vector<unsigned char>> ReferenceInputs();
