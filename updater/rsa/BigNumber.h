#pragma once

#include <memory>

struct bignum_st;

// Sole owner of one libcrypto number, cleared before it is freed.
class BigNumber
{
public:
    BigNumber() = default;
    explicit BigNumber(bignum_st* number) : m_pkNumber(number) {}

    bignum_st* Get() const { return m_pkNumber.get(); }
    void Reset(bignum_st* number = nullptr) { m_pkNumber.reset(number); }

private:
    struct Clear
    {
        void operator()(bignum_st* number) const;
    };
    std::unique_ptr<bignum_st, Clear> m_pkNumber;
};

// One block of raw RSA: the 128-byte little-endian number block raised to
// exponent modulo modulus, written as 128 little-endian bytes to result.
// False when the arithmetic fails (no memory).
bool RawRsa(const unsigned char block[128], const BigNumber& exponent, const BigNumber& modulus,
            unsigned char result[128]);
