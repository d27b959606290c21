/*
 * Raises one little-endian block to a power with libcrypto and clears numbers when they are freed;
 * encrypting and decrypting differ only in the exponent passed in.
 */
#include "updater/rsa/BigNumber.h"

#include <openssl/bn.h>

void BigNumber::Clear::operator()(bignum_st* number) const
{
    BN_clear_free(number);
}

bool RawRsa(const unsigned char block[128], const BigNumber& exponent, const BigNumber& modulus,
            unsigned char result[128])
{
    std::unique_ptr<BN_CTX, void (*)(BN_CTX*)> context(BN_CTX_secure_new(), BN_CTX_free);
    BigNumber base(BN_lebin2bn(block, 128, nullptr));
    BigNumber power(BN_new());
    if (!context || !base.Get() || !power.Get())
        return false;
    // Exponent and modulus must not be null here; the callers test them before the first block.
    if (BN_mod_exp(power.Get(), base.Get(), exponent.Get(), modulus.Get(), context.get()) != 1)
        return false;
    // Padding keeps the high zero bytes; a number that needs more than 128 bytes makes the call
    // return -1.
    return BN_bn2lebinpad(power.Get(), result, 128) == 128;
}
