/*
 * One-shot SHA-256 of a memory block or a file, built on SHA256Hasher. The two global hash
 * functions return a pointer to a per-thread block, which DigestToHex can turn into text.
 */
#include "base/digest/SHA256.h"

#include "base/codec/Hex.h"
#include "base/digest/SHA256Hasher.h"

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

// Must stay at least 32, the number of bytes Final writes.
constexpr int ResultBlockSize = 40;

}  // namespace

namespace Wm3 {

void SHA256(unsigned char digest[32], const void* data, int length)
{
    if (!digest)
        return;
    SHA256Hasher hasher;
    if (length > 0)
        hasher.Update(data, static_cast<std::size_t>(length));
    hasher.Final(digest);
}

}  // namespace Wm3

const unsigned char* SHA256Buffer(const void* data, int length)
{
    static thread_local unsigned char result[ResultBlockSize];
    std::memset(result, 0, sizeof(result));
    Wm3::SHA256(result, data, length);
    return result;
}

const unsigned char* SHA256File(const char* path)
{
    static thread_local unsigned char result[ResultBlockSize];
    // Clears the digest of an earlier call, which a failed read would otherwise hand back as this
    // file's.
    std::memset(result, 0, sizeof(result));
    if (!path)
        return result;
    std::FILE* file = std::fopen(path, "rb");
    if (!file)
        return nullptr;

    // Large pieces keep the number of reads small; the piece size changes
    // neither the digest nor the outcome of a failed read.
    constexpr std::size_t PieceSize = 64 * 1024;
    const std::unique_ptr<unsigned char[]> piece(new unsigned char[PieceSize]);
    Wm3::SHA256Hasher hasher;
    bool bFailed = false;
    for (;;)
    {
        const std::size_t read = std::fread(piece.get(), 1, PieceSize, file);
        hasher.Update(piece.get(), read);
        // A short read means end or error. A file of exactly 65536 bytes takes a second read,
        // which returns 0.
        if (read < PieceSize)
        {
            // Has to be asked before fclose, which ends the stream's life.
            bFailed = std::ferror(file) != 0;
            break;
        }
    }
    std::fclose(file);
    if (!bFailed)
        hasher.Final(result);
    return result;
}

Wm3::String DigestToHex(const unsigned char* digest)
{
    if (!digest)
        return Wm3::String("0");
    return Wm3::BinToHex(digest, Wm3::SHA256Hasher::DigestSize);
}
