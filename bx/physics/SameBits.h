#pragma once

#include <cstdint>
#include <cstring>

// Whether two values hold the same bytes: the key test of the physics'
// memos, which reuse a result only for inputs of the same bits (+0 and -0
// differ, a NaN equals itself), so a reused result is the one the same
// arithmetic would give again. Compared word by word in line: the values
// are a few floats or doubles.
template <class Value>
bool SameBits(const Value& rkFirst, const Value& rkSecond)
{
    static_assert(sizeof(Value) % sizeof(uint32_t) == 0, "compared in 32-bit words");
    constexpr size_t uiWords = sizeof(Value) / sizeof(uint32_t);
    uint32_t auiFirst[uiWords], auiSecond[uiWords];
    std::memcpy(auiFirst, &rkFirst, sizeof(Value));
    std::memcpy(auiSecond, &rkSecond, sizeof(Value));
    uint32_t uiDifference = 0;
    for (size_t i = 0; i < uiWords; ++i)
        uiDifference |= auiFirst[i] ^ auiSecond[i];
    return uiDifference == 0;
}
