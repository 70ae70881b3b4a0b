// power.cpp - x^y = e^(y ln x), for x > 0, in these steps:
//
// 1. The cheap kernels (log_fast.h, exp_fast.h) with the bound derived in
//    PositivePower: they decide all but a few arguments in 100,000 (typed
//    ones, any magnitudes, bases near 1 with exponents to 5E8).
//    Otherwise ln x by the double-double kernel (relative error below 2^-90),
//    z = y ln x (|z| times 2^-89.9 absolute), e^z by the double-double kernel
//    (2^-88): the result is within |z| 2^-89 + 2^-88 relative, which the
//    rounding test takes as its bound; it decides all but about one argument
//    in 2^25 with |z| near its largest (745), far fewer for smaller |z|.
// 2. An undecided argument is either an exact case whose value is a tie
//    between two doubles (x^y a dyadic number of 54 significant bits, or
//    2^-1075), which is rounded here exactly, or
// 3. it is evaluated with 192-bit arithmetic (within 2^-136 relative for
//    |z| <= 1000), and, as a last resort, with 1024 bits.
// Results that would be beyond 2^1024 or below 2^-1075 are screened out
// before any of this, by z alone.
#include "correctly_rounded.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "accurate_kernels.h"
#include "accurate_path.h"
#include "double_double.h"
#include "exp_kernel.h"
#include "log_kernel.h"
#include "power_of_two.h"
#include "rounding_decision.h"

namespace PelmorMath {

namespace {

using namespace DoubleDouble;

constexpr double kInfinity = std::numeric_limits<double>::infinity();

bool IsInteger(double y) { return std::trunc(y) == y; }

// y is a whole number and odd (every double from 2^53 up is even).
bool IsOddInteger(double y) {
  if (!IsInteger(y) || std::fabs(y) >= 0x1p53) return false;
  return (static_cast<int64_t>(y) & 1) != 0;
}

// b * 2^e rounded to the nearest double, ties to even, for b < 2^63.
double RoundDyadic(uint64_t b, int e) {
  const int length = 64 - std::countl_zero(b);
  // The exponent of the double's last place: 53 places below the leading
  // bit, but never below the subnormals' 2^-1074.
  int last = e + length - 53;
  if (last < -1074) last = -1074;
  if (last <= e) return ScaleBy(static_cast<double>(b), e);  // exact
  const int shift = last - e;
  if (shift > 63) return 0.0;
  uint64_t kept = b >> shift;
  const uint64_t rest = b & ((uint64_t{1} << shift) - 1);
  const uint64_t half = uint64_t{1} << (shift - 1);
  if (rest > half || (rest == half && (kept & 1) != 0)) ++kept;
  return ScaleBy(static_cast<double>(kept), last);  // kept <= 2^53: exact
}

// x^y when its exact value is a dyadic number b 2^e with b below 2^60, so
// that it can be rounded exactly (in particular when it is a tie); nullopt
// otherwise. x > 0 and y are finite, |y log2 x| < 1500.
//
// With x = a 2^e (a odd): for a = 1, x^y = 2^(e y), dyadic when e y is an
// integer. For a >= 3, a^y must be an integer, so y > 0 and, with y = n/2^k
// in lowest terms, a is a perfect 2^k-th power t^(2^k) and x^y = t^n
// 2^(e n/2^k); a < 2^53 and t >= 3 limit k to 5, and b = t^n < 2^60 limits n
// to 37.
std::optional<double> DyadicPower(double x, double y) {
  const uint64_t bits = std::bit_cast<uint64_t>(x);
  uint64_t a = bits & ((uint64_t{1} << 52) - 1);
  int e = static_cast<int>(bits >> 52);
  if (e == 0) {
    e = -1074;  // subnormal
  } else {
    a |= uint64_t{1} << 52;
    e -= 1075;
  }
  const int zeros = std::countr_zero(a);
  a >>= zeros;
  e += zeros;

  if (a == 1) {
    const DD exponent = TwoProduct(static_cast<double>(e), y);
    if (exponent.lo != 0 || !IsInteger(exponent.hi) || std::fabs(exponent.hi) > 2000)
      return std::nullopt;
    return RoundDyadic(1, static_cast<int>(exponent.hi));
  }
  if (!(y > 0 && y <= 37)) return std::nullopt;
  const double scaled = y * 32;  // exact
  if (!IsInteger(scaled)) return std::nullopt;
  int n = static_cast<int>(scaled);
  int k = 5;
  while (k > 0 && n % 2 == 0) {
    n /= 2;
    --k;
  }
  uint64_t t = a;
  for (int i = 0; i < k; ++i) {
    const uint64_t root = static_cast<uint64_t>(std::sqrt(static_cast<double>(t)));  // t < 2^53: exact
    if (root * root != t) return std::nullopt;
    t = root;
  }
  const int64_t scaledExponent = static_cast<int64_t>(e) * n;
  if (scaledExponent % (int64_t{1} << k) != 0) return std::nullopt;
  uint64_t b = 1;
  for (int i = 0; i < n; ++i) {
    if (b > (uint64_t{1} << 60) / t) return std::nullopt;
    b *= t;
  }
  return RoundDyadic(b, static_cast<int>(scaledExponent / (int64_t{1} << k)));
}

double AccuratePower(double x, double y) {
  const Accurate::Float192 z = Accurate::Float192(y) * Accurate::LogAccurate(x);
  return Accurate::RoundAccurately(
      Accurate::ExpAccurate(z), 136,
      [x, y] { return Accurate::Float1024(exp(Accurate::Float1024(y) * log(Accurate::Float1024(x)))); },
      1000);
}

// The steps after the first (see the top of the file), kept out of line so
// that the first step needs no stack frame of its own.
[[gnu::noinline]] double PositivePowerAfterFastStep(double x, double y);

// The first step's rare results beyond the normal range (its value scaled by
// 2^scale), rounded in one place out of line, or the steps after it.
[[gnu::noinline]] double PositivePowerScaled(double hi, double lo, double bound, int scale, double x,
                                             double y) {
  if (const std::optional<double> rounded = Rounding::RoundScaled({hi, lo}, bound, scale)) return *rounded;
  return PositivePowerAfterFastStep(x, y);
}

// v with the sign bit sign (0 or 2^63) added (v >= 0).
double WithSign(double v, uint64_t sign) {
  return std::bit_cast<double>(std::bit_cast<uint64_t>(v) | sign);
}

// +-x^y for a positive x other than 1 (normal unless !normalOnly) and a
// finite nonzero y: the sign bit sign (0 or 2^63) goes into the result, in
// the fast path with the scaling.
[[gnu::always_inline]] inline double PositivePower(double x, double y, uint64_t sign,
                                                   bool normalOnly = true) {
  // The fast kernels (log_fast.h, exp_fast.h). ln x is within
  // (2^-56 |ln x| + 2^-104) |ln x| for x near 1 and within 2^-74 elsewhere,
  // as logX.hi + logX.lo with |logX.lo| < 1.5 * 2^-52 |logX.hi|
  // (LogKernelFastForProduct). z = y ln x is y logX.hi within 2^-78 |z|
  // (NearlyExactProduct; z.hi is known after one multiplication) plus
  // logX.lo y, not normalised (|z.lo| < 2^-44 + 1.5 * 2^-42.03 < 2^-41.2),
  // with rounding errors below 2^-103 |z|: z is within 2^-56 |z| |ln x|
  // (+ 2^-77 |z|) near 1, within 2^-74 |y| (+ 2^-77 |z|) elsewhere. e^z is
  // within kExpKernelFastError of e^(computed z), and e^(error of z) - 1 is
  // the error of z times at most 1 + 2^-50; each part is made 1/16 larger
  // for these small terms.
  const DD logX = Kernels::LogKernelFastForProduct(x, normalOnly);
  const DD product = NearlyExactProduct(y, logX.hi);
  if (product.hi > 1000) [[unlikely]] return WithSign(kInfinity, sign);
  if (product.hi < -1000) [[unlikely]] return WithSign(0.0, sign);
  const DD z = {product.hi, product.lo + y * logX.lo};
  // z.hi 256/ln 2 for the exponential's reduction, known a multiplication
  // earlier than from z.hi, and within 3 * 2^-53 |z| 256/ln 2 < 2^-32.9 of it.
  const double scaledZ = (y * Tables::k256OverLn2) * logX.hi;
  const Kernels::ScaledDD e = Kernels::ExpKernelFast(z, scaledZ);
  const double logPart =
      (Kernels::LogFastIsRelative(x)
           ? std::fabs(z.hi * logX.hi) * (Kernels::kLogFastNearOneSlope * 1.0625)
           : std::fabs(y) * (Kernels::kLogFastAbsolutePart * 1.0625)) +
      std::fabs(z.hi) * 0x1p-76;
  const double bound = logPart + Kernels::kExpKernelFastError * 1.0625;
  if (e.scale >= -1021 && e.scale <= 1022) [[likely]] {
    // value in [0.99, 2.01] times 2^scale stays normal: scaling the rounded
    // value (and giving it its sign) is exact.
    // RoundIfCertainBySums' test with value.hi taken as its largest, 2.01,
    // so that the bound is known before the value: only more cautious.
    double rounded;
    if (Rounding::SumsRoundAlike(e.value, bound * (1.125 * 2.01), rounded))
      return rounded * std::bit_cast<double>((static_cast<uint64_t>(e.scale + 1023) << 52) | sign);
    return WithSign(PositivePowerAfterFastStep(x, y), sign);
  }
  return WithSign(PositivePowerScaled(e.value.hi, e.value.lo, bound, e.scale, x, y), sign);
}

double PositivePowerAfterFastStep(double x, double y) {
  const DD logX = Kernels::LogKernel(x);
  // Beyond these bounds of z the result is surely above 2^1024 or below 2^-1076.
  const double estimate = y * logX.hi;
  if (estimate > 1000) return kInfinity;
  if (estimate < -1000) return 0.0;
  const DD z = Mul(logX, y);
  const Kernels::ScaledDD e = Kernels::ExpKernel(z);
  const double bound = std::fabs(z.hi) * 0x1p-89 + Kernels::kExpKernelError;
  const std::optional<double> rounded = Rounding::RoundScaled(e.value, bound, e.scale);
  if (rounded) return *rounded;
  if (const std::optional<double> exact = DyadicPower(x, y)) return *exact;
  return AccuratePower(x, y);
}

// Everything but a normal base other than +-1 with a finite nonzero exponent.
[[gnu::noinline]] double PowerOfSpecialArguments(double x, double y) {
  if (y == 0 || x == 1) return 1.0;
  if (std::isnan(x) || std::isnan(y)) return std::numeric_limits<double>::quiet_NaN();
  if (std::isinf(y)) {
    const double a = std::fabs(x);
    if (a == 1) return 1.0;
    return (a < 1) == (y > 0) ? 0.0 : kInfinity;
  }
  const bool odd = IsOddInteger(y);
  if (x == 0 || std::isinf(x)) {
    // |x|^y is 0 or infinity; an odd y keeps the sign of x.
    const double magnitude = (x == 0) == (y > 0) ? 0.0 : kInfinity;
    return odd ? std::copysign(magnitude, x) : magnitude;
  }
  // x = -1, or a subnormal x.
  uint64_t sign = 0;
  if (x < 0) {
    if (!IsInteger(y)) return std::numeric_limits<double>::quiet_NaN();
    if (x == -1) return odd ? -1.0 : 1.0;
    if (odd) sign = uint64_t{1} << 63;
    x = -x;
  }
  return PositivePower(x, y, sign, !Kernels::kNormalOnly);
}

}  // namespace

double Power(double x, double y) {
  constexpr uint64_t kSign = uint64_t{1} << 63;
  constexpr uint64_t kSmallestNormal = uint64_t{1} << 52;
  constexpr uint64_t kInfinityBits = uint64_t{0x7FF} << 52;
  constexpr uint64_t kOneBits = uint64_t{0x3FF} << 52;
  const uint64_t xBits = std::bit_cast<uint64_t>(x);
  const uint64_t yBits = std::bit_cast<uint64_t>(y);
  const uint64_t xMagnitude = xBits & ~kSign;
  // The common case first, in three comparisons: |x| normal (neither zero,
  // subnormal, infinite nor NaN) and not 1 (ln 1 = 0 times the first step's
  // y 256/ln 2, infinite for a huge y, would be NaN), y finite and not zero
  // (its bits without the sign, less one, wrap around for zero).
  if (xMagnitude - kSmallestNormal < kInfinityBits - kSmallestNormal && xMagnitude != kOneBits &&
      (yBits << 1) - 1 < (kInfinityBits << 1) - 1) [[likely]] {
    // Whether y is a whole number, and an odd one, without a branch on the
    // sign of x (it would be mispredicted where bases of both signs come
    // mixed). The significand has 1075 - (biased exponent) places below the
    // units (none or fewer from 2^52 up, all of them below 1); y is whole
    // when its trailing zeros cover them all, and odd when its lowest set
    // bit is the units bit. The implicit bit ends the count of zeros.
    const int places = 1075 - static_cast<int>((yBits >> 52) & 0x7FF);
    const int zeros = std::countr_zero(yBits | kSmallestNormal);
    if (__builtin_expect(zeros < places && xBits >= kSign, 0))
      return std::numeric_limits<double>::quiet_NaN();
    // A negative x and an odd y give a negative result.
    const uint64_t odd = static_cast<uint64_t>(zeros == places) << 63;
    return PositivePower(std::bit_cast<double>(xMagnitude), y, xBits & odd);
  }
  return PowerOfSpecialArguments(x, y);
}

}  // namespace PelmorMath
