/*
 * Add hashes one file and XORs the result into a running total, so the order of the files does not
 * matter and ToHex can be called at any point.
 */
#include "updater/packet/InstalledDigest.h"

#include "base/digest/SHA256.h"
#include "base/random/ScrambleBuffer.h"
#include "updater/packet/InstalledForm.h"

void InstalledDigest::Add(const char* path, const unsigned char* data, std::size_t length)
{
    if (length == 0)
        return;
    unsigned char digest[32];
    if (IsWrittenPlain(path))
    {
        Wm3::SHA256(digest, data, static_cast<int>(length));
    }
    else
    {
        // ScrambleBuffer works in place, so a copy is scrambled and the caller's bytes stay plain.
        m_kScratch.assign(data, data + length);
        ScrambleBuffer(path, m_kScratch.data(), static_cast<int>(length));
        Wm3::SHA256(digest, m_kScratch.data(), static_cast<int>(length));
    }
    for (int i = 0; i < 32; ++i)
        m_aucTotal[i] ^= digest[i];
}

Wm3::String InstalledDigest::ToHex() const
{
    return DigestToHex(m_aucTotal);
}
