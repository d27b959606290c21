/*
 * Verifies that the incremental hashers give a digest that depends on the bytes and not on how
 * they were split. One helper feeds a message piece by piece and finishes it; the other compares
 * many splits with a single call. Both are templates, so MD5 and SHA-256 go through the same
 * steps.
 */
#include "base/digest/MD5Hasher.h"
#include "base/digest/SHA256Hasher.h"
#include "tests/base/digest/ReferenceTools.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Digest of `bytes` fed in pieces of the given sizes, cycling through them.
template <class Hasher>
std::vector<unsigned char> DigestInPieces(Hasher& hasher, const std::vector<unsigned char>& bytes,
                                          const std::vector<std::size_t>& pieceSizes)
{
    std::size_t offset = 0;
    for (std::size_t i = 0; offset < bytes.size(); ++i)
    {
        // The last piece is cut to what remains: 10000 bytes in pieces of 4096 give 4096, 4096 and
        // 1808. A size of 0 makes an empty Update and moves nothing forward, so a list needs at
        // least one non-zero size for the loop to end.
        const std::size_t size = std::min(pieceSizes[i % pieceSizes.size()], bytes.size() - offset);
        hasher.Update(bytes.data() + offset, size);
        offset += size;
    }
    std::vector<unsigned char> digest(Hasher::DigestSize);
    hasher.Final(digest.data());
    return digest;
}

template <class Hasher>
void ExpectPiecesMatchOneCall()
{
    const std::vector<unsigned char> bytes = PseudoRandomBytes(10000, 7);
    Hasher hasher;
    const std::vector<unsigned char> whole = DigestInPieces(hasher, bytes, {bytes.size()});
    // 63, 64 and 65 lie around the 64-byte block, so a partly filled block is carried over between
    // calls.
    const std::vector<std::vector<std::size_t>> splits = {
        {1}, {63}, {64}, {65}, {0, 7, 128, 1, 200}, {4096},
    };
    // The same hasher is reused: Final must start a new message.
    for (const std::vector<std::size_t>& split : splits)
        EXPECT_EQ(DigestInPieces(hasher, bytes, split), whole) << "first piece " << split[0];
}

}  // namespace

TEST(DigestHashers, PiecesOfAnySizeGiveTheDigestOfOneCall)
{
    ExpectPiecesMatchOneCall<Wm3::MD5Hasher>();
    ExpectPiecesMatchOneCall<Wm3::SHA256Hasher>();
}
