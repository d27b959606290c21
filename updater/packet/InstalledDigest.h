#pragma once

#include "base/core/String.h"

#include <cstddef>
#include <vector>

// The digest of a packet's files as the installation holds them: the XOR of
// the SHA-256 of each non-empty file in installed form (scrambled with its
// path unless a program or library). Empty files add nothing.
class InstalledDigest
{
public:
    void Add(const char* path, const unsigned char* data, std::size_t length);

    // 64 lower-case hex digits.
    Wm3::String ToHex() const;

private:
    unsigned char m_aucTotal[32] = {};
    std::vector<unsigned char> m_kScratch;
};
