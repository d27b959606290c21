/*
 * Checks RsaDecrypt against texts encrypted with a test key pair and against OpenSSL's big
 * numbers. LoadPublicKey sets a key that RsaDecrypt uses without being given it, so a test has to
 * load its key before decrypting, and a failed load must leave none behind.
 */
#include "base/codec/Base64.h"
#include "base/core/TArray.h"
#include "tests/updater/UpdateSite.h"
#include "updater/release/TestKeyPair.h"
#include "updater/rsa/PublicKey.h"

#include <gtest/gtest.h>

#include <openssl/bn.h>
#include <cstring>
#include <random>
#include <string>

namespace {

std::string Decrypt(const std::vector<unsigned char>& cipher, std::size_t* length = nullptr)
{
    std::vector<char> plain;
    if (!RsaDecrypt(cipher.data(), cipher.size(), plain))
        return "(failed)";
    if (length)
        *length = plain.size();
    // The string ends at the first NUL, which drops the padding of the last block; the full size
    // is handed out through length instead.
    return plain.data();
}

TEST(RsaTest, VersionFilesRoundTripThroughTheKeyPair)
{
    ASSERT_EQ(LoadPublicKey(SharedTestKey().m_kPublicKeyText.c_str()), 0);
    std::mt19937 generator(7);
    for (const std::size_t size : {1u, 126u, 127u, 128u, 254u, 381u, 1000u})
    {
        std::string text(size, 0);
        for (char& c : text)
            c = static_cast<char>('a' + generator() % 26);
        const std::vector<unsigned char> cipher = EncryptVersionFile(text, SharedTestKey());
        // A 128-byte block carries 127 bytes of text, rounded up here: 127 characters need one
        // block, 128 need two and 1000 need eight.
        const std::size_t blocks = (size + 126) / 127;
        ASSERT_EQ(cipher.size(), blocks * 128) << size;
        std::size_t length = 0;
        EXPECT_EQ(Decrypt(cipher, &length), text) << size;
        // The payloads, the last block's top byte, and the NUL that is always there.
        EXPECT_EQ(length, blocks * 127 + 2) << size;
    }
}

TEST(RsaTest, RawOperationIsExactModularExponentiation)
{
    ASSERT_EQ(LoadPublicKey(SharedTestKey().m_kPublicKeyText.c_str()), 0);
    BIGNUM* n = nullptr;
    ASSERT_GT(BN_hex2bn(&n, SharedTestKey().m_kModulus.c_str()), 0);
    BN_CTX* context = BN_CTX_new();
    std::mt19937 generator(11);
    for (int round = 0; round < 20; ++round)
    {
        unsigned char block[128];
        for (unsigned char& byte : block)
            byte = static_cast<unsigned char>(generator());
        // The block is a little-endian number, so this clears its top bit and keeps it below
        // 2^1023, and thus below a modulus of full 1024 bits. Without that the input might not be
        // a reduced residue.
        block[127] &= 0x7f;
        // Reference: c^65537 mod n by 16 squarings and one multiplication.
        BIGNUM* c = BN_lebin2bn(block, 128, nullptr);
        BIGNUM* m = BN_dup(c);
        for (int i = 0; i < 16; ++i)
            BN_mod_sqr(m, m, n, context);
        BN_mod_mul(m, m, c, n, context);
        unsigned char expected[128];
        BN_bn2lebinpad(m, expected, 128);
        std::vector<char> plain;
        ASSERT_TRUE(RsaDecrypt(block, 128, plain));
        EXPECT_EQ(std::memcmp(plain.data(), expected, 128), 0) << round;
        BN_free(c);
        BN_free(m);
    }
    BN_CTX_free(context);
    BN_free(n);
}

TEST(RsaTest, BadKeysLeaveTheKeyUnloaded)
{
    // Encrypted before the bad keys are tried, since this needs the key pair and not the loaded
    // key.
    const std::vector<unsigned char> cipher = EncryptVersionFile("text", SharedTestKey());
    const Wm3::TArray<unsigned char> record = Wm3::Base64ToBin(SharedTestKey().m_kPublicKeyText.c_str());
    ASSERT_GT(record.GetQuantity(), 20);
    const auto textOf = [](std::vector<unsigned char> bytes) {
        return std::string(Wm3::BinToBase64(bytes.data(), static_cast<int>(bytes.size())));
    };
    const std::vector<unsigned char> good(record.GetArray(), record.GetArray() + record.GetQuantity());
    // Without its last byte the record is shorter than the length stated for the modulus field,
    // which comes last.
    std::vector<unsigned char> cutModulus(good.begin(), good.end() - 1);
    std::vector<unsigned char> hugeType = good;
    // The record opens with the length of the type field, highest byte first, so this makes the
    // length enormous, or negative if read as signed.
    hugeType[0] = 0x80;
    struct Case
    {
        const char* m_acName;
        std::string m_kText;
        int m_iResult;
    };
    const std::vector<Case> cases = {
        {"empty", "", 1},
        {"type length with its top bit", textOf(hugeType), 1},
        {"modulus field running past the text", textOf(cutModulus), 3},
        {"not base64", "!!!!!!!!", 1},
    };
    for (const Case& test : cases)
    {
        EXPECT_EQ(LoadPublicKey(test.m_kText.c_str()), test.m_iResult) << test.m_acName;
        EXPECT_FALSE(IsPublicKeyLoaded()) << test.m_acName;
        EXPECT_EQ(Decrypt(cipher), "(failed)") << test.m_acName;
    }

    // Another key turns the blocks into bytes without meaning.
    TestKeyPair other;
    ASSERT_TRUE(MakeTestKeyPair(other));
    ASSERT_EQ(LoadPublicKey(other.m_kPublicKeyText.c_str()), 0);
    // The RSA step has no check of its own that would reject a wrong key, so the difference has to
    // show in the text.
    EXPECT_NE(Decrypt(cipher), "text");
}

}  // namespace
