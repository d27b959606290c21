#pragma once

#include <cstring>

// Whether two values hold the same bytes: the key test of the physics'
// memos, which reuse a result only for inputs of the same bits (+0 and -0
// differ, a NaN equals itself), so a reused result is the one the same
// arithmetic would give again.
template <class Value>
bool SameBits(const Value& rkFirst, const Value& rkSecond)
{
    return std::memcmp(&rkFirst, &rkSecond, sizeof(Value)) == 0;
}
