/*
 * Compares floating-point values by their bits and reports a mismatch in hex and decimal. Unlike
 * ==, this tells -0 from +0 and lets a NaN match itself. The checks return assertion results, so a
 * test wraps them in EXPECT_TRUE and can add its own message.
 */
#pragma once

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <type_traits>

// Helpers for tests that pin floating-point results as exact bit patterns.
namespace BitPatterns {

// Chosen by size alone; the bit_cast below compiles only for types of 4 or 8 bytes.
template <typename Real>
using BitsOf = std::conditional_t<sizeof(Real) == 8, std::uint64_t, std::uint32_t>;

template <typename Real>
BitsOf<Real> Bits(Real value)
{
    return std::bit_cast<BitsOf<Real>>(value);
}

template <typename Real>
std::string Describe(BitsOf<Real> bits)
{
    char text[64];
    // The width is two hex digits a byte, 8 for float and 16 for double, with leading zeros kept.
    // 17 significant digits are enough to identify a double.
    std::snprintf(text, sizeof text, "0x%0*llX (%.17g)", static_cast<int>(2 * sizeof(Real)),
                  static_cast<unsigned long long>(bits), static_cast<double>(std::bit_cast<Real>(bits)));
    return text;
}

// Success when value has exactly the expected bits.
template <typename Real>
::testing::AssertionResult HasBits(Real value, BitsOf<Real> expected)
{
    if (Bits(value) == expected)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "bits " << Describe<Real>(Bits(value)) << ", expected "
                                         << Describe<Real>(expected);
}

// Success when entries value[0], value[1], ... have exactly the expected bits.
template <typename Real, typename Value>
::testing::AssertionResult EntriesHaveBits(const Value& value, std::initializer_list<BitsOf<Real>> expected)
{
    // The length of the expected list decides how many entries are read, so value must have at
    // least that many and any beyond them go unchecked. The first mismatch ends the comparison.
    int i = 0;
    for (BitsOf<Real> bits : expected)
    {
        const Real entry = value[i];
        if (Bits(entry) != bits)
        {
            return ::testing::AssertionFailure() << "entry " << i << ": bits " << Describe<Real>(Bits(entry))
                                                 << ", expected " << Describe<Real>(bits);
        }
        ++i;
    }
    return ::testing::AssertionSuccess();
}

}  // namespace BitPatterns
