/*
 * Forwards each elementary function to one fixed SLEEF routine, with no state and no argument
 * checks of its own. Replacing a routine by the C library's or by another SLEEF variant may change
 * the last bits of results, and with them whatever is computed from those results.
 */
#include "platform/wm3/math/DeterministicMath.h"

#include <sleef.h>

// SLEEF's "purec" scalar entry points are plain SSE2 leaf functions: no FMA,
// no CPU-feature test, no indirect call, only read-only tables. The names
// without a prefix are SLEEF's deterministic variants.

namespace Wm3 {

// In the SLEEF names, d1 and f1 stand for one double or one float, and u10 for an error bound of
// 1.0 ulp. The float overloads call the float routines directly; going through double could round
// differently.
double DeterministicMath::Sin(double x) { return Sleef_sind1_u10purec(x); }
float DeterministicMath::Sin(float x) { return Sleef_sinf1_u10purec(x); }
double DeterministicMath::Cos(double x) { return Sleef_cosd1_u10purec(x); }
float DeterministicMath::Cos(float x) { return Sleef_cosf1_u10purec(x); }
double DeterministicMath::Tan(double x) { return Sleef_tand1_u10purec(x); }
float DeterministicMath::Tan(float x) { return Sleef_tanf1_u10purec(x); }
double DeterministicMath::ASin(double x) { return Sleef_asind1_u10purec(x); }
float DeterministicMath::ASin(float x) { return Sleef_asinf1_u10purec(x); }
double DeterministicMath::ACos(double x) { return Sleef_acosd1_u10purec(x); }
float DeterministicMath::ACos(float x) { return Sleef_acosf1_u10purec(x); }
double DeterministicMath::ATan(double x) { return Sleef_atand1_u10purec(x); }
float DeterministicMath::ATan(float x) { return Sleef_atanf1_u10purec(x); }
// Takes y first, and uses both signs to find the quadrant: (1, -1) gives 3/4 pi, where ATan(-1)
// gives -1/4 pi.
double DeterministicMath::ATan2(double y, double x) { return Sleef_atan2d1_u10purec(y, x); }
float DeterministicMath::ATan2(float y, float x) { return Sleef_atan2f1_u10purec(y, x); }
double DeterministicMath::Exp(double x) { return Sleef_expd1_u10purec(x); }
float DeterministicMath::Exp(float x) { return Sleef_expf1_u10purec(x); }
double DeterministicMath::Log(double x) { return Sleef_logd1_u10purec(x); }
float DeterministicMath::Log(float x) { return Sleef_logf1_u10purec(x); }
double DeterministicMath::Pow(double base, double exponent) { return Sleef_powd1_u10purec(base, exponent); }
float DeterministicMath::Pow(float base, float exponent) { return Sleef_powf1_u10purec(base, exponent); }

}  // namespace Wm3
