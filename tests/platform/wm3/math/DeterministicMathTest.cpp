/*
 * Pins the results of DeterministicMath in two ways: fixed tables of exact bits, and a sweep that
 * measures the error against long double functions. Elementary and Kit give the facade and
 * Math<Real> one two-argument shape, so tables can hold plain function pointers and one loop can
 * run them all. Every table is checked with HasBits, while the sweep uses UlpError for accuracy
 * and plain bit equality between the two classes. The last test looks at the process rather than
 * at results: it confirms which C library variants are active when an environment variable asks
 * for it.
 */
#include "platform/wm3/math/DeterministicMath.h"
#include "platform/wm3/math/Math.h"
#include "tests/platform/wm3/math/BitPatterns.h"

#include <gtest/gtest.h>

// glibc's header returns _Bool, a C keyword that clang does not take in C++.
#ifdef __clang__
#define _Bool bool
#endif
#include <sys/platform/x86.h>
#ifdef __clang__
#undef _Bool
#endif

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

using BitPatterns::BitsOf;
using BitPatterns::HasBits;
using Wm3::DeterministicMath;

namespace {

// Every elementary function of the facade as a two-argument function, so that
// one table can hold them all.
template <typename Real>
struct Elementary
{
    // The unnamed second argument is ignored, and the tables pass 0 for it. Being static, these
    // members convert to ordinary function pointers.
    static Real Sin(Real x, Real) { return DeterministicMath::Sin(x); }
    static Real Cos(Real x, Real) { return DeterministicMath::Cos(x); }
    static Real Tan(Real x, Real) { return DeterministicMath::Tan(x); }
    static Real ASin(Real x, Real) { return DeterministicMath::ASin(x); }
    static Real ACos(Real x, Real) { return DeterministicMath::ACos(x); }
    static Real ATan(Real x, Real) { return DeterministicMath::ATan(x); }
    // Keeps the usual order of atan2, y before x, so a table's first argument is the y coordinate
    // here.
    static Real ATan2(Real y, Real x) { return DeterministicMath::ATan2(y, x); }
    static Real Exp(Real x, Real) { return DeterministicMath::Exp(x); }
    static Real Log(Real x, Real) { return DeterministicMath::Log(x); }
    static Real Pow(Real x, Real y) { return DeterministicMath::Pow(x, y); }
};

// One row of a frozen table: a call and the bits it must return. The bits have the width of Real,
// so float and double rows cannot share a table.
template <typename Real>
struct FrozenCase
{
    const char* name;
    Real (*function)(Real, Real);
    // The first argument as passed, which for ATan2 is the y coordinate.
    Real x;
    Real y;
    BitsOf<Real> bits;
};

template <typename Real>
void ExpectFrozenBits(const std::vector<FrozenCase<Real>>& cases)
{
    // A mismatch does not stop the loop, so one run lists every row that differs.
    for (const FrozenCase<Real>& c : cases)
        EXPECT_TRUE(HasBits(c.function(c.x, c.y), c.bits)) << c.name << "(" << c.x << ", " << c.y << ")";
}

}  // namespace

// The results of the facade are part of the ride contract: these bits were
// taken once and must come out of every build, debug or release, on every
// CPU, whatever variants the C library picks.
TEST(DeterministicMath, DoubleFunctionsGiveTheirFrozenBits)
{
    using Functions = Elementary<double>;
    // The bits record what the facade returns, which need not be the nearest double: Exp(1) is one
    // unit above the double nearest to e. Sin at 3.141592653589793 is about 1.2e-16 and not 0,
    // because the argument is slightly below pi. Other rows sit at the edges: 1e22 needs an
    // accurate reduction by pi, Exp(-745) gives the smallest subnormal, and ATan2(-0, -1) must
    // give -pi, which depends on the sign of the zero.
    ExpectFrozenBits<double>({
        {"Sin", &Functions::Sin, 0.5, 0.0, 0x3FDEAEE8744B05F0ull},
        {"Sin", &Functions::Sin, -1.25, 0.0, 0xBFEE5E14FE11418Cull},
        {"Sin", &Functions::Sin, 1.5707963267948966, 0.0, 0x3FF0000000000000ull},
        {"Sin", &Functions::Sin, 3.141592653589793, 0.0, 0x3CA1A62633145C07ull},
        {"Sin", &Functions::Sin, 100.0, 0.0, 0xBFE03425B78C4DB8ull},
        {"Sin", &Functions::Sin, 1e6, 0.0, 0xBFD6664B2568D867ull},
        {"Sin", &Functions::Sin, 1e22, 0.0, 0xBFEB453AB76BF397ull},
        {"Sin", &Functions::Sin, 1e-300, 0.0, 0x01A56E1FC2F8F359ull},
        {"Cos", &Functions::Cos, 0.5, 0.0, 0x3FEC1528065B7D50ull},
        {"Cos", &Functions::Cos, -1.25, 0.0, 0x3FD42E3DD88BD952ull},
        {"Cos", &Functions::Cos, 1.5707963267948966, 0.0, 0x3C91A62633145C07ull},
        {"Cos", &Functions::Cos, 3.141592653589793, 0.0, 0xBFF0000000000000ull},
        {"Cos", &Functions::Cos, 100.0, 0.0, 0x3FEB981DBF665FDFull},
        {"Cos", &Functions::Cos, 1e6, 0.0, 0x3FEDF9DF9906D32Cull},
        {"Cos", &Functions::Cos, 1e22, 0.0, 0x3FE0BE2CEF01C8F4ull},
        {"Cos", &Functions::Cos, 1e-300, 0.0, 0x3FF0000000000000ull},
        {"Tan", &Functions::Tan, 0.5, 0.0, 0x3FE17B4F5BF3474Aull},
        {"Tan", &Functions::Tan, -1.25, 0.0, 0xC008139943E231A8ull},
        {"Tan", &Functions::Tan, 1.5707963267948966, 0.0, 0x434D02967C31CDB5ull},
        {"Tan", &Functions::Tan, 3.141592653589793, 0.0, 0xBCA1A62633145C07ull},
        {"Tan", &Functions::Tan, 100.0, 0.0, 0xBFE2CA74D62B5D38ull},
        {"Tan", &Functions::Tan, 1e6, 0.0, 0xBFD7E9768AB734C0ull},
        {"Tan", &Functions::Tan, 1e22, 0.0, 0xBFFA0F79C1B6B257ull},
        {"Tan", &Functions::Tan, 1e-300, 0.0, 0x01A56E1FC2F8F359ull},
        {"ASin", &Functions::ASin, 0.5, 0.0, 0x3FE0C152382D7366ull},
        {"ASin", &Functions::ASin, -0.999, 0.0, 0xBFF86AC9AD18F803ull},
        {"ASin", &Functions::ASin, 1e-10, 0.0, 0x3DDB7CDFD9D7BDBBull},
        {"ASin", &Functions::ASin, 1.0, 0.0, 0x3FF921FB54442D18ull},
        {"ACos", &Functions::ACos, 0.5, 0.0, 0x3FF0C152382D7365ull},
        {"ACos", &Functions::ACos, -0.999, 0.0, 0x4008C66280AE928Eull},
        {"ACos", &Functions::ACos, 1e-10, 0.0, 0x3FF921FB543D4DE0ull},
        {"ACos", &Functions::ACos, -1.0, 0.0, 0x400921FB54442D18ull},
        {"ATan", &Functions::ATan, 0.5, 0.0, 0x3FDDAC670561BB4Full},
        {"ATan", &Functions::ATan, -3.0, 0.0, 0xBFF3FC176B7A8560ull},
        {"ATan", &Functions::ATan, 1e10, 0.0, 0x3FF921FB543D4DE0ull},
        {"ATan", &Functions::ATan, 1e-8, 0.0, 0x3E45798EE2308C3Aull},
        {"ATan2", &Functions::ATan2, 1.0, 1.0, 0x3FE921FB54442D18ull},
        {"ATan2", &Functions::ATan2, -1.0, -1.0, 0xC002D97C7F3321D2ull},
        {"ATan2", &Functions::ATan2, 0.5, -2.0, 0x40072C43F4B1650Aull},
        {"ATan2", &Functions::ATan2, -0.0, -1.0, 0xC00921FB54442D18ull},
        {"ATan2", &Functions::ATan2, 3.0, 0.0, 0x3FF921FB54442D18ull},
        {"ATan2", &Functions::ATan2, 0.173, 9.81, 0x3F920E7299FD930Bull},
        {"Exp", &Functions::Exp, 1.0, 0.0, 0x4005BF0A8B14576Aull},
        {"Exp", &Functions::Exp, -1.0, 0.0, 0x3FD78B56362CEF38ull},
        {"Exp", &Functions::Exp, 0.5, 0.0, 0x3FFA61298E1E069Cull},
        {"Exp", &Functions::Exp, 700.0, 0.0, 0x7F0D945DF4F8EC8Eull},
        {"Exp", &Functions::Exp, -745.0, 0.0, 0x0000000000000001ull},
        {"Exp", &Functions::Exp, 1e-10, 0.0, 0x3FF000000006DF38ull},
        {"Log", &Functions::Log, 2.0, 0.0, 0x3FE62E42FEFA39EFull},
        {"Log", &Functions::Log, 0.5, 0.0, 0xBFE62E42FEFA39EFull},
        {"Log", &Functions::Log, 10.0, 0.0, 0x40026BB1BBB55516ull},
        {"Log", &Functions::Log, 1e-300, 0.0, 0xC085963447F87FB5ull},
        {"Log", &Functions::Log, 1e300, 0.0, 0x4085963447F87FB5ull},
        {"Log", &Functions::Log, 4.9e-324, 0.0, 0xC0874385446D71C3ull},
        {"Pow", &Functions::Pow, 2.0, 0.5, 0x3FF6A09E667F3BCDull},
        {"Pow", &Functions::Pow, 0.8, 3.0, 0x3FE0624DD2F1A9FDull},
        {"Pow", &Functions::Pow, 0.73, 3.0, 0x3FD8E5A78F25A250ull},
        {"Pow", &Functions::Pow, 10.0, -2.0, 0x3F847AE147AE147Bull},
        {"Pow", &Functions::Pow, 1.5, 100.5, 0x439BA4104F641D8Cull},
        {"Pow", &Functions::Pow, -2.0, 3.0, 0xC020000000000000ull},
        // Arguments where the C library gives another result, so that a function
        // quietly taken from it shows.
        {"Sin", &Functions::Sin, 1.009, 0.0, 0x3FEB14E2D0E878AFull},
        {"Cos", &Functions::Cos, 1.368, 0.0, 0x3FC9C7C64C14EB89ull},
        {"Tan", &Functions::Tan, 1.062, 0.0, 0x3FFCAF67563EDD7Eull},
        {"ASin", &Functions::ASin, 0.153, 0.0, 0x3FC3A945ED40926Aull},
        {"ACos", &Functions::ACos, 0.272, 0.0, 0x3FF4B9A747178E83ull},
        {"ATan", &Functions::ATan, 1.01, 0.0, 0x3FE94ABCD5CA9AD0ull},
        {"ATan2", &Functions::ATan2, 0.22, 9.81, 0x3F96F5E196D4E486ull},
        {"Log", &Functions::Log, 0.149, 0.0, 0xBFFE760065D061CDull},
        {"Pow", &Functions::Pow, 0.083, 3.0, 0x3F42BC7F3B8E3A5Aull},
    });
}

TEST(DeterministicMath, FloatFunctionsGiveTheirFrozenBits)
{
    using Functions = Elementary<float>;
    // The float arguments have their own rounding, so signs can differ from the double table.
    // 1.57079637f lies just above pi/2, which makes its cosine and tangent negative, while the
    // double nearest to pi/2 lies below it and gives positive ones. ATan(1) ends in FDA, one unit
    // below the float nearest to pi/4. A row's bits therefore cannot be derived by rounding the
    // double result.
    ExpectFrozenBits<float>({
        {"Sin", &Functions::Sin, 0.5f, 0.0f, 0x3EF57744u},
        {"Sin", &Functions::Sin, -1.25f, 0.0f, 0xBF72F0A8u},
        {"Sin", &Functions::Sin, 1.57079637f, 0.0f, 0x3F800000u},
        {"Sin", &Functions::Sin, 3.14159274f, 0.0f, 0xB3BBBD2Eu},
        {"Sin", &Functions::Sin, 100.0f, 0.0f, 0xBF01A12Eu},
        {"Sin", &Functions::Sin, 1e6f, 0.0f, 0xBEB33259u},
        {"Sin", &Functions::Sin, 1e20f, 0.0f, 0x3F281569u},
        {"Sin", &Functions::Sin, 1e-30f, 0.0f, 0x0DA24260u},
        {"Cos", &Functions::Cos, 0.5f, 0.0f, 0x3F60A940u},
        {"Cos", &Functions::Cos, -1.25f, 0.0f, 0x3EA171EFu},
        {"Cos", &Functions::Cos, 1.57079637f, 0.0f, 0xB33BBD2Eu},
        {"Cos", &Functions::Cos, 3.14159274f, 0.0f, 0xBF800000u},
        {"Cos", &Functions::Cos, 100.0f, 0.0f, 0x3F5CC0EEu},
        {"Cos", &Functions::Cos, 1e6f, 0.0f, 0x3F6FCEFDu},
        {"Cos", &Functions::Cos, 1e20f, 0.0f, 0x3F411723u},
        {"Cos", &Functions::Cos, 1e-30f, 0.0f, 0x3F800000u},
        {"Tan", &Functions::Tan, 0.5f, 0.0f, 0x3F0BDA7Bu},
        {"Tan", &Functions::Tan, -1.25f, 0.0f, 0xC0409CCAu},
        {"Tan", &Functions::Tan, 1.57079637f, 0.0f, 0xCBAE8A4Au},
        {"Tan", &Functions::Tan, 3.14159274f, 0.0f, 0x33BBBD2Eu},
        {"Tan", &Functions::Tan, 100.0f, 0.0f, 0xBF1653A7u},
        {"Tan", &Functions::Tan, 1e6f, 0.0f, 0xBEBF4BB4u},
        {"Tan", &Functions::Tan, 1e20f, 0.0f, 0x3F5ED891u},
        {"Tan", &Functions::Tan, 1e-30f, 0.0f, 0x0DA24260u},
        {"ASin", &Functions::ASin, 0.5f, 0.0f, 0x3F060A92u},
        {"ASin", &Functions::ASin, -0.999f, 0.0f, 0xBFC35650u},
        {"ASin", &Functions::ASin, 1e-10f, 0.0f, 0x2EDBE6FFu},
        {"ASin", &Functions::ASin, 1.0f, 0.0f, 0x3FC90FDBu},
        {"ACos", &Functions::ACos, 0.5f, 0.0f, 0x3F860A92u},
        {"ACos", &Functions::ACos, -0.999f, 0.0f, 0x40463315u},
        {"ACos", &Functions::ACos, 1e-10f, 0.0f, 0x3FC90FDBu},
        {"ACos", &Functions::ACos, -1.0f, 0.0f, 0x40490FDBu},
        {"ATan", &Functions::ATan, 0.5f, 0.0f, 0x3EED6338u},
        {"ATan", &Functions::ATan, -3.0f, 0.0f, 0xBF9FE0BBu},
        {"ATan", &Functions::ATan, 1e10f, 0.0f, 0x3FC90FDBu},
        {"ATan", &Functions::ATan, 1e-8f, 0.0f, 0x322BCC77u},
        {"ATan2", &Functions::ATan2, 1.0f, 1.0f, 0x3F490FDAu},
        {"ATan2", &Functions::ATan2, -1.0f, -1.0f, 0xC016CBE4u},
        {"ATan2", &Functions::ATan2, 0.5f, -2.0f, 0x40396220u},
        {"ATan2", &Functions::ATan2, -0.0f, -1.0f, 0xC0490FDBu},
        {"ATan2", &Functions::ATan2, 3.0f, 0.0f, 0x3FC90FDBu},
        {"ATan2", &Functions::ATan2, 0.173f, 9.81f, 0x3C907394u},
        {"Exp", &Functions::Exp, 1.0f, 0.0f, 0x402DF854u},
        {"Exp", &Functions::Exp, -1.0f, 0.0f, 0x3EBC5AB2u},
        {"Exp", &Functions::Exp, 0.5f, 0.0f, 0x3FD3094Cu},
        {"Exp", &Functions::Exp, 88.0f, 0.0f, 0x7EF882B7u},
        {"Exp", &Functions::Exp, -103.0f, 0.0f, 0x00000001u},
        {"Exp", &Functions::Exp, 1e-10f, 0.0f, 0x3F800000u},
        {"Log", &Functions::Log, 2.0f, 0.0f, 0x3F317218u},
        {"Log", &Functions::Log, 0.5f, 0.0f, 0xBF317218u},
        {"Log", &Functions::Log, 10.0f, 0.0f, 0x40135D8Eu},
        {"Log", &Functions::Log, 1e-30f, 0.0f, 0xC28A27B5u},
        {"Log", &Functions::Log, 1e30f, 0.0f, 0x428A27B5u},
        {"Log", &Functions::Log, 1.4e-45f, 0.0f, 0xC2CE8ED0u},
        {"Pow", &Functions::Pow, 2.0f, 0.5f, 0x3FB504F3u},
        {"Pow", &Functions::Pow, 0.8f, 3.0f, 0x3F03126Fu},
        {"Pow", &Functions::Pow, 0.73f, 3.0f, 0x3EC72D3Du},
        {"Pow", &Functions::Pow, 10.0f, -2.0f, 0x3C23D70Au},
        {"Pow", &Functions::Pow, 1.5f, 100.5f, 0x5CDD2082u},
        {"Pow", &Functions::Pow, -2.0f, 3.0f, 0xC1000000u},
        // Arguments where the C library gives another result, so that a function
        // quietly taken from it shows.
        {"Sin", &Functions::Sin, 1.027f, 0.0f, 0x3F5B1279u},
        {"Cos", &Functions::Cos, 1.0f, 0.0f, 0x3F0A5141u},
        {"Tan", &Functions::Tan, 1.003f, 0.0f, 0x3FC8AB76u},
        {"ASin", &Functions::ASin, 0.185f, 0.0f, 0x3E3E89A0u},
        {"ACos", &Functions::ACos, 0.116f, 0.0f, 0x3FBA2E31u},
        {"ATan", &Functions::ATan, 1.0f, 0.0f, 0x3F490FDAu},
        {"ATan2", &Functions::ATan2, 0.101f, 9.81f, 0x3C28AD6Cu},
        {"Exp", &Functions::Exp, 1.002f, 0.0f, 0x402E517Eu},
        {"Log", &Functions::Log, 0.217f, 0.0f, 0xBFC390DAu},
        {"Pow", &Functions::Pow, 0.071f, 3.0f, 0x39BBA601u},
    });
}

TEST(DeterministicMath, ExactFunctionsKeepSignedZerosAndExactResults)
{
    const double inf = std::numeric_limits<double>::infinity();
    // Holds a result already computed when the table is built, as these functions differ in their
    // number of arguments.
    struct Case
    {
        const char* name;
        double result;
        std::uint64_t bits;
    };
    // Floor and Ceil are tried next to whole numbers: 2.9999999999999996 must give 2 and
    // 2.0000000000000004 must give 3. Ceil(-0.5) is -0, not +0. FMod keeps the sign of its first
    // argument, so -5.5 by 2 leaves -1.5 and -4 by 2 leaves -0. FMod(0.1, 0.03) takes off 3 times
    // 0.03 exactly and ends in 1480, while the double nearest to 0.01 ends in 147B.
    const std::vector<Case> cases = {
        {"Sqrt(2)", DeterministicMath::Sqrt(2.0), 0x3FF6A09E667F3BCDull},
        {"Sqrt(-0)", DeterministicMath::Sqrt(-0.0), 0x8000000000000000ull},
        {"Sqrt(inf)", DeterministicMath::Sqrt(inf), 0x7FF0000000000000ull},
        {"FAbs(-0)", DeterministicMath::FAbs(-0.0), 0x0000000000000000ull},
        {"FAbs(-2.5)", DeterministicMath::FAbs(-2.5), 0x4004000000000000ull},
        {"Floor(-0.5)", DeterministicMath::Floor(-0.5), 0xBFF0000000000000ull},
        {"Floor(2.9999999999999996)", DeterministicMath::Floor(2.9999999999999996), 0x4000000000000000ull},
        {"Ceil(-0.5)", DeterministicMath::Ceil(-0.5), 0x8000000000000000ull},
        {"Ceil(2.0000000000000004)", DeterministicMath::Ceil(2.0000000000000004), 0x4008000000000000ull},
        {"FMod(-5.5, 2)", DeterministicMath::FMod(-5.5, 2.0), 0xBFF8000000000000ull},
        {"FMod(-4, 2)", DeterministicMath::FMod(-4.0, 2.0), 0x8000000000000000ull},
        {"FMod(1e300, 3)", DeterministicMath::FMod(1e300, 3.0), 0x0000000000000000ull},
        {"FMod(0.1, 0.03)", DeterministicMath::FMod(0.1, 0.03), 0x3F847AE147AE1480ull},
    };
    // Only a comparison of bits can check the zero rows, since -0 == +0 holds.
    for (const Case& c : cases)
        EXPECT_TRUE(HasBits(c.result, c.bits)) << c.name;

    // The same kind of row with 32-bit patterns, for the float overloads.
    struct FloatCase
    {
        const char* name;
        float result;
        std::uint32_t bits;
    };
    // The f suffixes select the float overloads. FMod(0.1f, 0.03f) ends in D70E, whereas the float
    // nearest to 0.01 ends in D70A: the inputs' rounding errors remain visible in an exact
    // remainder.
    const std::vector<FloatCase> floatCases = {
        {"Sqrt(2)", DeterministicMath::Sqrt(2.0f), 0x3FB504F3u},
        {"Sqrt(-0)", DeterministicMath::Sqrt(-0.0f), 0x80000000u},
        {"FAbs(-0)", DeterministicMath::FAbs(-0.0f), 0x00000000u},
        {"Floor(-0.5)", DeterministicMath::Floor(-0.5f), 0xBF800000u},
        {"Ceil(-0.5)", DeterministicMath::Ceil(-0.5f), 0x80000000u},
        {"FMod(-5.5, 2)", DeterministicMath::FMod(-5.5f, 2.0f), 0xBFC00000u},
        {"FMod(0.1, 0.03)", DeterministicMath::FMod(0.1f, 0.03f), 0x3C23D70Eu},
    };
    for (const FloatCase& c : floatCases)
        EXPECT_TRUE(HasBits(c.result, c.bits)) << c.name;
}

namespace {

// Distance of result from a reference value in units in the last place of
// Real at the reference.
template <typename Real>
long double UlpError(Real result, long double reference)
{
    // The unit is taken at the reference rounded to Real, not at the result, so a bad result
    // cannot enlarge its own measure.
    const Real rounded = static_cast<Real>(reference);
    const Real magnitude = std::fabs(rounded);
    // The gap to the next larger magnitude. For float it is 2^-23 at 1, and at 0 it is the
    // smallest subnormal, so the divisor is never 0. The reference must round to a finite value
    // below the largest Real, or the gap is infinite or undefined.
    const long double ulp = static_cast<long double>(
        std::nextafter(magnitude, std::numeric_limits<Real>::infinity()) - magnitude);
    // The difference is taken in long double against the unrounded reference, so fractions of a
    // unit count. A correctly rounded result normally scores at most 0.5.
    return std::fabs(static_cast<long double>(result) - reference) / ulp;
}

// The span of both arguments for one function. The logarithmic flag applies to x alone, as the
// sweep spaces y evenly in every case.
struct SweepRange
{
    // A high bound may be below its low one, and the argument then runs downward, as in the ATan2
    // row.
    long double lowX, highX, lowY, highY;
    bool logarithmic;
};

// Argument i of n in [low, high], evenly or logarithmically spaced.
long double Argument(int i, int n, long double low, long double high, bool logarithmic)
{
    // Takes the middle of each of n equal steps, so neither end of the range is hit. With n = 4001
    // over -20 to 20, i = 2000 gives f = 0.5 and so the argument 0.
    const long double f = (i + 0.5L) / n;
    // The spacing is by equal ratios, so both bounds must be positive. From 1e-30 to 1e30, f = 0.5
    // gives about 1, where even spacing would place nearly all arguments near the top.
    if (logarithmic)
        return low * std::pow(high / low, f);
    return low + (high - low) * f;
}

// One function in all the forms the sweep compares: the facade in both precisions, the reference,
// and the counterparts in Math<Real>.
struct SweepCase
{
    const char* name;
    double (*doubleFunction)(double, double);
    float (*floatFunction)(float, float);
    // Must be more precise than double to measure an error of less than one unit, which assumes a
    // long double wider than double.
    long double (*reference)(long double, long double);
    // Math<Real>'s function of the same name, where Math has one.
    double (*doubleMath)(double, double);
    // Null, like the double pointer above it, means that the comparison with Math<Real> is skipped
    // for this row.
    float (*floatMath)(float, float);
    SweepRange range;
};

// Gives Math<Real> the same two-argument shape as Elementary. ASin, Exp and Log have no entry
// here, and their rows in the sweep pass null instead.
template <typename Real>
struct Kit
{
    static Real Sin(Real x, Real) { return Wm3::Math<Real>::Sin(x); }
    static Real Cos(Real x, Real) { return Wm3::Math<Real>::Cos(x); }
    static Real Tan(Real x, Real) { return Wm3::Math<Real>::Tan(x); }
    static Real ACos(Real x, Real) { return Wm3::Math<Real>::ACos(x); }
    static Real ATan(Real x, Real) { return Wm3::Math<Real>::ATan(x); }
    static Real ATan2(Real y, Real x) { return Wm3::Math<Real>::ATan2(y, x); }
    static Real Pow(Real x, Real y) { return Wm3::Math<Real>::Pow(x, y); }
};

}  // namespace

// Across a sweep of arguments every function stays within 1 ulp of a
// long double reference, and Math<Real>'s functions give the facade's bits.
TEST(DeterministicMath, FunctionsStayWithinOneUlpAndMathUsesThem)
{
    using D = Elementary<double>;
    using F = Elementary<float>;
    using KD = Kit<double>;
    using KF = Kit<float>;
    // Functions of one argument have a y range of 0 to 0. Log and Exp stay within limits that
    // float can also hold: e^80 is about 5.5e34, below the float maximum of about 3.4e38. Pow
    // takes positive bases only, because its exponents are mostly fractions, for which a negative
    // base has no real result. The lambdas capture nothing, which lets them convert to function
    // pointers.
    const std::vector<SweepCase> cases = {
        {"Sin", D::Sin, F::Sin, [](long double x, long double) { return sinl(x); }, KD::Sin, KF::Sin,
         {-20, 20, 0, 0, false}},
        {"Cos", D::Cos, F::Cos, [](long double x, long double) { return cosl(x); }, KD::Cos, KF::Cos,
         {-20, 20, 0, 0, false}},
        {"Tan", D::Tan, F::Tan, [](long double x, long double) { return tanl(x); }, KD::Tan, KF::Tan,
         {-20, 20, 0, 0, false}},
        {"ASin", D::ASin, F::ASin, [](long double x, long double) { return asinl(x); }, nullptr, nullptr,
         {-1, 1, 0, 0, false}},
        {"ACos", D::ACos, F::ACos, [](long double x, long double) { return acosl(x); }, KD::ACos, KF::ACos,
         {-1, 1, 0, 0, false}},
        {"ATan", D::ATan, F::ATan, [](long double x, long double) { return atanl(x); }, KD::ATan, KF::ATan,
         {-200, 200, 0, 0, false}},
        {"ATan2", D::ATan2, F::ATan2, [](long double y, long double x) { return atan2l(y, x); }, KD::ATan2,
         KF::ATan2, {-10, 10, 10, -10, false}},
        {"Exp", D::Exp, F::Exp, [](long double x, long double) { return expl(x); }, nullptr, nullptr,
         {-80, 80, 0, 0, false}},
        {"Log", D::Log, F::Log, [](long double x, long double) { return logl(x); }, nullptr, nullptr,
         {1e-30L, 1e30L, 0, 0, true}},
        {"Pow", D::Pow, F::Pow, [](long double x, long double y) { return powl(x, y); }, KD::Pow, KF::Pow,
         {0.01L, 10, -8, 8, false}},
    };
    // Must not be a multiple of 7. As 4001 leaves 4 when divided by 7, (i * 7) % n meets every
    // index once: i = 571 gives 3997 and i = 572 gives 3.
    const int n = 4001;
    for (const SweepCase& c : cases)
    {
        // Only the largest error is kept for each function, so a failure shows how far off the
        // worst argument was but not which one it was.
        long double worstDouble = 0;
        long double worstFloat = 0;
        int mathMismatches = 0;
        for (int i = 0; i < n; ++i)
        {
            const long double x = Argument(i, n, c.range.lowX, c.range.highX, c.range.logarithmic);
            // The second argument runs through its range in another order.
            const long double y = Argument((i * 7) % n, n, c.range.lowY, c.range.highY, false);
            // The argument is rounded before either side sees it, so function and reference get
            // the same number. Otherwise the rounding of x would count as an error of the
            // function, which would be large where it is steep, as Tan is near pi/2.
            const double xd = static_cast<double>(x);
            const double yd = static_cast<double>(y);
            const double resultDouble = c.doubleFunction(xd, yd);
            worstDouble = std::max(worstDouble, UlpError(resultDouble, c.reference(xd, yd)));
            // Rounded from the long double value and not from xd, which avoids rounding twice. The
            // float reference then gets exactly this float, widened.
            const float xf = static_cast<float>(x);
            const float yf = static_cast<float>(y);
            const float resultFloat = c.floatFunction(xf, yf);
            worstFloat = std::max(worstFloat, UlpError(resultFloat, c.reference(xf, yf)));
            // No tolerance here: Math<Real> has to return the very bits of the facade, and a
            // difference in the last place counts as a mismatch.
            if (c.doubleMath != nullptr && BitPatterns::Bits(c.doubleMath(xd, yd)) != BitPatterns::Bits(resultDouble))
                ++mathMismatches;
            if (c.floatMath != nullptr && BitPatterns::Bits(c.floatMath(xf, yf)) != BitPatterns::Bits(resultFloat))
                ++mathMismatches;
        }
        // The bound is a whole unit, since the functions are not required to round correctly. The
        // frozen tables above are the stricter check, but only at their few arguments.
        EXPECT_LE(worstDouble, 1.0L) << c.name << " in double";
        EXPECT_LE(worstFloat, 1.0L) << c.name << " in float";
        EXPECT_EQ(mathMismatches, 0) << "Math<Real>::" << c.name;
    }
}

// The second run of this program switches the C library's FMA and AVX
// variants off; this makes sure the switch really took effect there, so that
// the frozen bits above were checked under another dispatch.
TEST(DeterministicMath, CLibraryDispatchIsSwitchedOffInTheSecondRun)
{
    // Any value counts, even an empty one, since only the variable's presence is tested. Without
    // it the test is reported as skipped, not as passed.
    if (std::getenv("WM3_MATH_EXPECT_NO_FMA_AVX") == nullptr)
        GTEST_SKIP() << "only in the run with the C library's FMA and AVX variants switched off";
    // This asks what the C library considers active in this process, not what the CPU offers, so
    // it can be false on a processor that has the feature. Each feature is checked separately, so
    // a failure names the one still on.
    EXPECT_FALSE(CPU_FEATURE_ACTIVE(FMA));
    EXPECT_FALSE(CPU_FEATURE_ACTIVE(FMA4));
    EXPECT_FALSE(CPU_FEATURE_ACTIVE(AVX2));
    EXPECT_FALSE(CPU_FEATURE_ACTIVE(AVX));
}
