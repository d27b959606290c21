#pragma once

#include <cmath>

namespace Wm3 {

// The one door to elementary functions for code whose results are part of the
// ride contract (physics and race step). Every function gives the same bits
// for the same argument on every x86-64 CPU and in every build of this
// project: the transcendental ones are portable scalar code without FMA and
// without run-time CPU dispatch (accurate to 1 ulp); the exact ones (square
// root, absolute value, floor, ceiling, remainder) are correctly rounded by
// definition, so any IEEE implementation gives the same bits.
// Results for special arguments follow C99 (NaN in, NaN out; asin and acos of
// |x| > 1 are NaN, log of a negative number is NaN, log(0) is -infinity).
class DeterministicMath
{
public:
    static double Sin(double x);
    static float Sin(float x);
    static double Cos(double x);
    static float Cos(float x);
    static double Tan(double x);
    static float Tan(float x);
    static double ASin(double x);
    static float ASin(float x);
    static double ACos(double x);
    static float ACos(float x);
    static double ATan(double x);
    static float ATan(float x);
    static double ATan2(double y, double x);
    static float ATan2(float y, float x);
    static double Exp(double x);
    static float Exp(float x);
    static double Log(double x);
    static float Log(float x);
    static double Pow(double base, double exponent);
    static float Pow(float base, float exponent);

    static double Sqrt(double x) { return std::sqrt(x); }
    static float Sqrt(float x) { return std::sqrt(x); }
    static double FAbs(double x) { return std::fabs(x); }
    static float FAbs(float x) { return std::fabs(x); }
    static double Floor(double x) { return std::floor(x); }
    static float Floor(float x) { return std::floor(x); }
    static double Ceil(double x) { return std::ceil(x); }
    static float Ceil(float x) { return std::ceil(x); }
    // x - n y with n = x / y truncated toward zero; exact, with the sign of x.
    static double FMod(double x, double y) { return std::fmod(x, y); }
    static float FMod(float x, float y) { return std::fmod(x, y); }
};

}  // namespace Wm3
