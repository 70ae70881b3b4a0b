// arctangent.cpp - atan x in double-double with a rounding test, and the
// 192-bit path for the few arguments the test cannot decide.
//
// Fast path, for 2^-27 <= |x| <= 2^56 (a = |x|):
//   a <= 1: c = k/64 nearest a, atan(a) = atan(c) + atan(u), u = (a - c) / (1 + a c);
//   a > 1:  c = k/64 nearest 1/a, atan(a) = (pi/2 - atan(c)) - atan(u),
//           u = (1 - a c) / (a + c), which is (1/a - c) / (1 + c/a).
// Numerator and denominator are exact double-doubles (Dekker's product,
// Sterbenz's lemma, TwoSum) and u is their quotient with one correction
// step, within 2^-100 relative; |u| <= 2^-7. atan(u) = u - u^3/3 + ... to
// u^9 (the rest is below 2^-73 |u|); the terms after u are below 2^-15.5 |u|
// and are summed in double, erring by less than 2^-66 |u|. atan(c) and its
// complement are double-doubles within 2^-106, the result is at least |u|
// (k = 0) or at least atan(c) / 2, so the relative error is below
// kAtanKernelFastError = 2^-64. Outside that range atan x rounds to x, or to pi/2.
#include "atan_kernel.h"
#include "correctly_rounded.h"

#include <cmath>
#include <optional>

#include "accurate_kernels.h"
#include "accurate_path.h"
#include "double_double.h"
#include "math_tables.h"
#include "rounding_decision.h"

namespace PelmorMath {

namespace {

using namespace DoubleDouble;

// n / d for double-doubles n, d, with d.hi > 0 and |n| < d: the quotient
// of the leading parts and one correction from the exact remainder.
DD Quotient(DD n, DD d) {
  const double q = n.hi / d.hi;
  const DD product = TwoProduct(q, d.hi);
  // n.hi - product.hi is exact (the two are within a few units of each other).
  const double remainder = (((n.hi - product.hi) - product.lo) + n.lo) - q * d.lo;
  return FastTwoSum(q, remainder / d.hi);
}

}  // namespace

namespace Kernels {

DD AtanKernelFast(double a) {
  const bool inverted = a > 1.0;
  // The nearest whole number (0 to 64, ties to even) by adding and taking
  // away 1.5 * 2^52, not by a call.
  const int k = static_cast<int>(((inverted ? 64.0 / a : a * 64.0) + 0x1.8p52) - 0x1.8p52);
  const double c = k * 0x1p-6;
  DD u;
  if (k == 0) {
    u = inverted ? Quotient({1.0, 0.0}, {a, 0.0}) : DD{a, 0.0};
  } else {
    const DD ac = TwoProduct(a, c);
    if (inverted) {
      // a c is in [1/2, 2], so 1 - a c is exact, and it is at least one
      // unit of ac.hi unless it is zero.
      const DD numerator = FastTwoSum(1.0 - ac.hi, -ac.lo);
      u = Quotient(numerator, TwoSum(a, c));
    } else {
      const DD sum = FastTwoSum(1.0, ac.hi);  // a c <= 1
      u = Quotient({a - c, 0.0}, {sum.hi, sum.lo + ac.lo});  // a - c is exact (Sterbenz)
    }
  }
  const double u2 = u.hi * u.hi;
  const double tail =
      u.hi * u2 * (-1.0 / 3 + u2 * (1.0 / 5 + u2 * (-1.0 / 7 + u2 * (1.0 / 9)))) + u.lo;
  const Tables::AtanEntry& entry = Tables::kAtanTable[k];
  const DD base = inverted ? entry.complement : entry.value;
  const double sign = inverted ? -1.0 : 1.0;
  const DD sum = TwoSum(base.hi, sign * u.hi);
  return FastTwoSum(sum.hi, sum.lo + (base.lo + sign * tail));
}

}  // namespace Kernels

namespace {

double AccurateArctangent(double x) {
  return Accurate::RoundAccurately(
      Accurate::AtanAccurate(x), Accurate::kAtanErrorBits,
      [x] { return Accurate::Float1024(atan(Accurate::Float1024(x))); }, 1000);
}

}  // namespace

double Arctangent(double x) {
  const double a = std::fabs(x);
  if (!(a >= 0x1p-27)) return x;  // also 0, subnormals and NaN: atan x rounds to x
  if (a > 0x1p56) return std::copysign(Tables::kHalfPi.hi, x);
  const DD v = Kernels::AtanKernelFast(a);  // normalised, v.hi > 0
  const std::optional<double> rounded =
      Rounding::RoundIfCertainWithinBySums(v, Kernels::kAtanKernelFastError * v.hi);
  const double magnitude = rounded ? *rounded : AccurateArctangent(a);
  return std::copysign(magnitude, x);
}

}  // namespace PelmorMath
