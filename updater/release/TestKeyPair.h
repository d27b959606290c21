#pragma once

#include <string>
#include <vector>

// An RSA key pair for tests and trials, never for a real release: the
// public key text the Updater loads, and the private numbers that encrypt
// version files for it.
struct TestKeyPair
{
    // Base64 of the record "ssh-rsa", exponent, modulus (length-prefixed).
    std::string m_kPublicKeyText;
    // Hexadecimal modulus and private exponent.
    std::string m_kModulus;
    std::string m_kPrivateExponent;
};

// A fresh 1024-bit key pair with exponent 65537; false when libcrypto fails.
bool MakeTestKeyPair(TestKeyPair& pair);

// The private half as a text of two lines (modulus, private exponent in
// hexadecimal) and back.
std::string PrivateKeyText(const TestKeyPair& pair);
bool ReadPrivateKeyText(const std::string& text, TestKeyPair& pair);

// A version file as the update server holds it: the plain text cut into
// 127-byte pieces (the last zero-filled), each with a zero top byte, raised
// to the private exponent as a little-endian 128-byte number. Empty when the
// key is unusable.
std::vector<unsigned char> EncryptVersionFile(const std::string& text, const TestKeyPair& pair);
