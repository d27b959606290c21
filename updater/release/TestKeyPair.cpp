/*
 * Makes an RSA key pair with libcrypto, keeps its private half as text and encrypts version files
 * with it. MakeTestKeyPair builds the length-prefixed record that LoadPublicKey takes apart, and
 * EncryptVersionFile runs RawRsa with the private exponent, so that RsaDecrypt with the public one
 * gives the text back. Between these functions the private numbers travel as hexadecimal strings,
 * which FromHex turns into owned numbers again.
 */
#include "updater/release/TestKeyPair.h"

#include "base/codec/Base64.h"
#include "updater/rsa/BigNumber.h"
#include "updater/rsa/PublicKey.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/rsa.h>
#include <sstream>

namespace {

constexpr int KeyBits = 1024;

void AppendField(std::vector<unsigned char>& record, const std::vector<unsigned char>& field)
{
    const std::uint32_t length = static_cast<std::uint32_t>(field.size());
    for (int shift = 24; shift >= 0; shift -= 8)
        record.push_back(static_cast<unsigned char>(length >> shift));
    record.insert(record.end(), field.begin(), field.end());
}

// A number as an SSH multi-precision field: big-endian, with a leading zero
// byte when its top bit is set.
std::vector<unsigned char> NumberField(const BIGNUM* number)
{
    // One spare byte in front stays zero and is dropped when the top bit below it is clear.
    // Exponent 65537 becomes 01 00 01, while a modulus of full 1024 bits keeps the zero and takes
    // 129 bytes.
    std::vector<unsigned char> bytes(static_cast<std::size_t>(BN_num_bytes(number)) + 1, 0);
    BN_bn2bin(number, bytes.data() + 1);
    if (bytes.size() > 1 && !(bytes[1] & 0x80))
        bytes.erase(bytes.begin());
    return bytes;
}

std::string Hex(const BIGNUM* number)
{
    char* text = BN_bn2hex(number);
    const std::string result = text ? text : "";
    OPENSSL_free(text);
    return result;
}

BigNumber FromHex(const std::string& text)
{
    BIGNUM* number = nullptr;
    // BN_hex2bn returns how many characters it took, so a smaller count means trailing text, such
    // as a CR left at a line's end, and the whole string is refused.
    if (text.empty() || BN_hex2bn(&number, text.c_str()) != static_cast<int>(text.size()))
    {
        BN_free(number);
        return BigNumber();
    }
    return BigNumber(number);
}

}  // namespace

bool MakeTestKeyPair(TestKeyPair& pair)
{
    std::unique_ptr<EVP_PKEY, void (*)(EVP_PKEY*)> key(EVP_RSA_gen(KeyBits), EVP_PKEY_free);
    if (!key)
        return false;
    BIGNUM* n = nullptr;
    BIGNUM* e = nullptr;
    BIGNUM* d = nullptr;
    const bool bRead = EVP_PKEY_get_bn_param(key.get(), OSSL_PKEY_PARAM_RSA_N, &n) == 1 &&
                       EVP_PKEY_get_bn_param(key.get(), OSSL_PKEY_PARAM_RSA_E, &e) == 1 &&
                       EVP_PKEY_get_bn_param(key.get(), OSSL_PKEY_PARAM_RSA_D, &d) == 1;
    // The owners are made before bRead is tested, so that numbers already fetched are freed when a
    // later one fails. They live to the end of the function, which keeps n, e and d usable below.
    const BigNumber modulus(n), exponent(e), privateExponent(d);
    if (!bRead)
        return false;
    std::vector<unsigned char> record;
    AppendField(record, {'s', 's', 'h', '-', 'r', 's', 'a'});
    AppendField(record, NumberField(e));
    AppendField(record, NumberField(n));
    pair.m_kPublicKeyText = static_cast<const char*>(Wm3::BinToBase64(record.data(), static_cast<int>(record.size())));
    pair.m_kModulus = Hex(n);
    pair.m_kPrivateExponent = Hex(d);
    return true;
}

std::string PrivateKeyText(const TestKeyPair& pair)
{
    return pair.m_kModulus + "\n" + pair.m_kPrivateExponent + "\n";
}

// Leaves the public key text untouched; the other two strings may have changed even when it
// returns false.
bool ReadPrivateKeyText(const std::string& text, TestKeyPair& pair)
{
    std::istringstream lines(text);
    return static_cast<bool>(std::getline(lines, pair.m_kModulus)) &&
           static_cast<bool>(std::getline(lines, pair.m_kPrivateExponent)) && FromHex(pair.m_kModulus).Get() &&
           FromHex(pair.m_kPrivateExponent).Get();
}

std::vector<unsigned char> EncryptVersionFile(const std::string& text, const TestKeyPair& pair)
{
    const BigNumber modulus = FromHex(pair.m_kModulus);
    const BigNumber exponent = FromHex(pair.m_kPrivateExponent);
    if (!modulus.Get() || !exponent.Get())
        return {};
    // The last byte of a block stays zero and is the top one in little-endian order, which keeps
    // the number below a full 1024-bit modulus. A text of 300 bytes gives pieces of 127, 127 and
    // 46 bytes and 384 cipher bytes.
    constexpr std::size_t Payload = RsaBlockSize - 1;
    std::vector<unsigned char> cipher;
    for (std::size_t offset = 0; offset < text.size(); offset += Payload)
    {
        unsigned char block[RsaBlockSize] = {};
        std::memcpy(block, text.data() + offset, std::min(Payload, text.size() - offset));
        unsigned char result[RsaBlockSize];
        if (!RawRsa(block, exponent, modulus, result))
            return {};
        cipher.insert(cipher.end(), result, result + RsaBlockSize);
    }
    return cipher;
}
