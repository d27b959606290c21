#pragma once

#include "platform/wm3/math/DeterministicMath.h"

#include <limits>
#include <numbers>
#include <type_traits>

namespace Wm3 {

// Constants and elementary functions for float and double. The functions go
// through DeterministicMath, so they give the same bits on every CPU.
template <typename Real>
class Math
{
    static_assert(std::is_same_v<Real, float> || std::is_same_v<Real, double>,
                  "Math is made for float and double");

public:
    // pi rounded to Real: 0x400921FB54442D18 in double, 0x40490FDB in float.
    static constexpr Real PI = std::numbers::pi_v<Real>;
    // The largest finite Real.
    static constexpr Real MAX_REAL = std::numeric_limits<Real>::max();
    // Lengths, determinants and angles at or below this count as zero:
    // 1e-06f in float, 1e-08 in double.
    static constexpr Real ZERO_TOLERANCE =
        std::is_same_v<Real, float> ? static_cast<Real>(1e-06f) : static_cast<Real>(1e-08);

    // acos clamped to its domain: 0 for x >= 1 and PI for x <= -1 (NaN stays NaN).
    static Real ACos(Real x)
    {
        if (x >= static_cast<Real>(1))
            return static_cast<Real>(0);
        if (x <= static_cast<Real>(-1))
            return PI;
        return DeterministicMath::ACos(x);
    }

    static Real ATan(Real x) { return DeterministicMath::ATan(x); }
    static Real ATan2(Real y, Real x) { return DeterministicMath::ATan2(y, x); }
    static Real Ceil(Real x) { return DeterministicMath::Ceil(x); }
    static Real Cos(Real x) { return DeterministicMath::Cos(x); }
    static Real FAbs(Real x) { return DeterministicMath::FAbs(x); }
    static Real Floor(Real x) { return DeterministicMath::Floor(x); }
    static Real Pow(Real base, Real exponent) { return DeterministicMath::Pow(base, exponent); }
    static Real Sin(Real x) { return DeterministicMath::Sin(x); }
    static Real Sqrt(Real x) { return DeterministicMath::Sqrt(x); }
    static Real Tan(Real x) { return DeterministicMath::Tan(x); }
};

using Mathf = Math<float>;
using Mathd = Math<double>;

}  // namespace Wm3
