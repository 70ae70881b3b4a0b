// trigonometry.cpp - Sine, Cosine and Tangent rounded correctly: the double
// nearest the exact value, the same bits on every build.
//
// x = k pi/2 + j pi/512 + t with 0 <= j < 256 and |t| <= pi/1024, t as a
// double-double (Cody-Waite below 1.5 * 2^20, Payne-Hanek above), then
// tabulated sin and cos of j pi/512 and short series in t. The result
// carries a bound on its error; when the bound does not decide the
// rounding, trig_accurate.cpp evaluates again with hundreds of bits.
#include <cmath>
#include <cstdint>
#include <optional>

#include "correctly_rounded.h"
#include "double_double.h"
#include "math_tables.h"
#include "rounding_decision.h"
#include "trig_accurate.h"
#include "trigonometry.h"
#include "trig_reduction.h"
#include "trig_tables.h"

namespace PelmorMath {
namespace {

using namespace DoubleDouble;
using Trig::Function;

// Two doubles side by side (the compiler's vector extension): each target
// does the same IEEE operations lane by lane, two at a time where it can.
typedef double Pair __attribute__((vector_size(16)));
typedef int64_t PairBits __attribute__((vector_size(16)));

inline Pair Abs(Pair v) { return (Pair)((PairBits)v & PairBits{INT64_MAX, INT64_MAX}); }

// x = (4m + quadrant) pi/2 + j pi/512 + t, 0 <= j < 256, |t| <= pi/1024.
struct Reduced {
  int quadrant;
  int j;
  DD t;
  double tError;  // bound on |exact t - t|
};

// (hi + lo) - N pi/512 for N = the whole number nearest hi * 512/pi, below
// 2^28: t to within 2^-105, exactly when N = 0. N times each of the first
// three pieces is exact. So are the first two differences: hi - N p0 is a
// multiple of hi's last place or of 2^-32 and below 2^-5 (or within a factor
// of two of hi when N = 1); taking N p1, a multiple of 2^-57, leaves t plus
// less than 2^-33, below 2^-8, on a grid no finer than 2^-61 (N >= 1 means
// hi > 2^-9), so it fits in 53 bits. The TwoSums are exact; what is left,
// below 2^-58, is summed in double precision. A lo of -0.0 adds nothing
// and costs nothing.
inline int64_t SubtractSteps(double hi, double lo, DD& t) {
  const double* piece = Trig::kStepPieces;
  const double n = (hi * Trig::kInverseStep + 0x1.8p52) - 0x1.8p52;
  const double first = (hi - n * piece[0]) - n * piece[1];
  const DD middle = TwoSum(first, -(n * piece[2]));
  const double tail = (middle.lo + lo) - n * piece[3];
  t = TwoSum(middle.hi, tail);
  return static_cast<int64_t>(n);
}

// Payne-Hanek for x beyond the reach of the step's pieces, or when t is so
// small that their error would matter: r = x - k pi/2 to within
// 2^-137 + 2^-101 |r|, then r - N' pi/512. False when r is too small for the
// fast path to be worth it. Out of line, so that its large frame does not
// weigh on the common case. A false too many costs only time (the accurate
// path gives the same bits, large arguments 31 times slower): bench/run
// would notice, no test does: by design.
[[gnu::noinline]] bool ReduceLarge(double x, Reduced& out) {
  Trig::QuarterTurns turns;
  Trig::ReduceQuarterTurns(x, 6, turns);  // f to within 2^-139
  double hi, lo;
  if (!Trig::LeadingBits(turns, hi, lo)) return false;
  DD r = Mul(FastTwoSum(hi, lo), Tables::kHalfPi);
  if (turns.negative) r = Negate(r);
  const int64_t steps = SubtractSteps(r.hi, r.lo, out.t);
  const int64_t n = steps + 256 * turns.quadrant;
  out.quadrant = static_cast<int>((n >> 8) & 3);
  out.j = static_cast<int>(n & 255);
  // No step error when N = 0: r may be as small as 2^-96 here, where 2^-105
  // would leave the rounding undecided.
  out.tError = 0x1p-137 + 0x1p-101 * std::fabs(r.hi) + (steps != 0 ? 0x1p-105 : 0.0);
  return true;
}

// Cody-Waite for x < 1.5 * 2^20 (so N < 2^28). False when Payne-Hanek is
// needed instead: beyond that, or next to a multiple of pi/2, where t is the
// whole result and Payne-Hanek makes its error smaller than the pieces can.
[[gnu::always_inline]] inline bool ReduceSmall(double x, Reduced& out) {
  if (!(x < 0x1.8p20)) return false;
  const int64_t n = SubtractSteps(x, -0.0, out.t);
  // 2^-105 overstates the error when N = 0 (t = x exactly), by a part in
  // 2^78 of x >= 2^-27: cheaper than a branch.
  out.tError = 0x1p-105;
  out.quadrant = static_cast<int>((n >> 8) & 3);
  out.j = static_cast<int>(n & 255);
  return out.j != 0 || n == 0 || std::fabs(out.t.hi) >= 0x1p-30;
}

// The parts of the series in t that need only double precision: sin t - t
// to t^7/7! and cos t - 1 to t^6/6! (what is left out is below 2^-66 of
// each, as |t| <= pi/1024). Both carry a relative error of a few units of
// 2^-53, and so does every product and sum formed from them below; 2^-48 of
// their sizes bounds it all.
struct Pieces {
  int j;
  DD t;
  double sineMinusT;  // sin t - t
  double cosineMinusOne;
};

Pieces SeriesOf(const Reduced& reduced) {
  Pieces p;
  p.j = reduced.j;
  p.t = reduced.t;
  const double t = p.t.hi, t2 = t * t;
  const DD* f = Trig::kInverseFactorial;
  p.sineMinusT = t * t2 * (-f[3].hi + t2 * (f[5].hi - t2 * f[7].hi));
  p.cosineMinusOne = t2 * (-0.5 + t2 * (f[4].hi - t2 * f[6].hi)) - t * p.t.lo;
  return p;
}

struct Approximation {
  DD value;
  double error;  // absolute
  // The first two terms' sum rounded, known well before value: within
  // 2^-10 of it (the terms left out are below 2^-18.6, the value at least
  // sin(pi/1024) > 2^-8.4, or sin t itself for j = 0).
  double leading;
};

// sin(a + t) for pick 0 and cos(a + t) for pick 1, a = j pi/512, from
//   sin(a + t) = sin a + cos a t + (sin a (cos t - 1) + cos a (sin t - t))
//   cos(a + t) = cos a - sin a t + (cos a (cos t - 1) - sin a (sin t - t)),
// which differ only in the roles of the table's two entries and the sign of
// t: the choice is made by indexing, as it is unpredictable. The last two
// terms are in double precision. The product of the second is exact when
// Exact; otherwise it is rounded (exact anyway for j = 0, where the factor
// is 0 or 1), which is cheaper and decides all but a few percent of the
// arguments.
template <bool Exact>
[[gnu::always_inline]] inline Approximation SineOrCosine(const Pieces& p, int pick) {
  const double* row = Trig::kSinCosTable[p.j];
  const double* first = row + 2 * pick;       // sin a or cos a
  const double* second = row + 2 - 2 * pick;  // cos a or sin a
  const double sign = 1.0 - 2.0 * pick;
  const double tHi = sign * p.t.hi, tLo = sign * p.t.lo;
  DD product;
  double productError = 0;
  if constexpr (Exact) {
    product = TwoProduct(second[0], tHi);
  } else {
    product = {second[0] * tHi, 0.0};
    productError = p.j != 0 ? 0x1p-53 * std::fabs(product.hi) : 0.0;
  }
  const double small1 = first[0] * p.cosineMinusOne, small2 = second[0] * (sign * p.sineMinusT);
  const double rest = (first[1] + second[0] * tLo + second[1] * tHi) + (small1 + small2);
  DD sum = TwoSum(first[0], product.hi);
  const double leading = sum.hi;
  sum.lo += Exact ? product.lo + rest : rest;
  sum = FastTwoSum(sum.hi, sum.lo);
  return {sum,
          productError + 0x1p-48 * (std::fabs(small1) + std::fabs(small2)) + 0x1p-98 * std::fabs(sum.hi),
          leading};
}

// SineOrCosine<false> for pick in lane 0 and the other in lane 1, the same
// operations in the same order: what Tangent's first step needs, at the
// cost of one.
[[gnu::always_inline]] inline void SineAndCosine(const Pieces& p, int pick, Approximation& a0,
                                                 Approximation& a1) {
  const double* row = Trig::kSinCosTable[p.j];
  const int other = 1 - pick;
  const Pair firstHi = {row[2 * pick], row[2 * other]}, firstLo = {row[2 * pick + 1], row[2 * other + 1]};
  const Pair secondHi = {row[2 - 2 * pick], row[2 - 2 * other]};
  const Pair secondLo = {row[3 - 2 * pick], row[3 - 2 * other]};
  const Pair sign = {1.0 - 2.0 * pick, 1.0 - 2.0 * other};
  const Pair tHi = sign * p.t.hi, tLo = sign * p.t.lo;
  const Pair product = secondHi * tHi;
  const Pair productError = (p.j != 0 ? 0x1p-53 : 0.0) * Abs(product);
  const Pair small1 = firstHi * p.cosineMinusOne, small2 = secondHi * (sign * p.sineMinusT);
  const Pair rest = (firstLo + secondHi * tLo + secondLo * tHi) + (small1 + small2);
  // TwoSum(firstHi, product), then FastTwoSum after adding rest.
  const Pair leading = firstHi + product;
  const Pair bb = leading - firstHi;
  const Pair lo = ((firstHi - (leading - bb)) + (product - bb)) + rest;
  const Pair hi = leading + lo;
  const Pair hiLo = lo - (hi - leading);
  const Pair error = productError + 0x1p-48 * (Abs(small1) + Abs(small2)) + 0x1p-98 * Abs(hi);
  a0 = {{hi[0], hiLo[0]}, error[0], leading[0]};
  a1 = {{hi[1], hiLo[1]}, error[1], leading[1]};
}

// The double nearest every value within a.error of a.value, when there is
// one (a.value is normalised and a.error at least 2^-99 of it).
std::optional<double> Decide(const Approximation& a) {
  return Rounding::RoundIfCertainWithinBySums(a.value, a.error);
}

// The sign that sin x and cos x take from the quadrant, beside sin y, cos y.
constexpr double kQuadrantSign[2][4] = {{1, 1, -1, -1}, {1, -1, -1, 1}};

// sign * f(x) from the reduced argument, with a bound on its error.
// sin(a + t) and cos(a + t) are at least sin(pi/1024) unless j = 0, where
// sin(a + t) is sin t, so the errors below stay small beside them; an error
// d in t moves each by at most |d|.
template <Function f, bool Exact>
[[gnu::always_inline]] inline Approximation Approximate(const Reduced& reduced, const Pieces& pieces,
                                                        double sign) {
  const int q = reduced.quadrant;
  Approximation a;
  if constexpr (f == Function::Tangent) {
    // tan x = sin y / cos y for even quadrants, -cos y / sin y for odd
    // ones, y = a + t.
    Approximation top, bottom;
    if constexpr (Exact) {
      const Approximation both[2] = {SineOrCosine<Exact>(pieces, 0), SineOrCosine<Exact>(pieces, 1)};
      top = both[q & 1];
      bottom = both[(q & 1) ^ 1];
    } else {
      SineAndCosine(pieces, q & 1, top, bottom);
    }
    // The quotient from a first one, q1, and the remainder r = a - q1 b,
    // exact but for its last three sums (each within 2^-53 of r and a few
    // units of 2^-106 of a; rounding a sum errs by a part of its result, not
    // of its terms): a / b = q1 + r / b. In the first step q1 is the
    // quotient of the leading sums, which the division can work on while the
    // rest of a and b is still being summed; it is within 2^-9 of a / b, so
    // a - q1 b and the sum below are exact (Sterbenz, |r / b| < 2^-9 |q1|).
    // That leaves room to cut q1 to 26 bits, and b.hi into 26 and 27, so
    // that q1 b.hi is the sum of two exact products instead of Dekker's.
    // In the second step q1 is the rounded quotient of the leading parts.
    // Dividing r by b.hi through the rounded reciprocal adds 2^-52 of it; all
    // told the correction is within 2^-50.4 of r / b and 2^-102 of a / b.
    const double reciprocal = 1.0 / bottom.value.hi;
    double q1;
    DD p;  // q1 b.hi
    if constexpr (Exact) {
      q1 = top.value.hi * reciprocal;
      p = TwoProduct(q1, bottom.value.hi);
    } else {
      q1 = Cut26(top.leading / bottom.leading).hi;
      const DD b = Cut26(bottom.value.hi);
      p = {q1 * b.hi, q1 * b.lo};
    }
    const double remainder = (((top.value.hi - p.hi) - p.lo) + top.value.lo) - q1 * bottom.value.lo;
    const double correction = remainder * reciprocal;
    const double quotientSign = sign * (1.0 - 2.0 * (q & 1));  // no branch: the quadrant is unpredictable
    a.value = FastTwoSum(quotientSign * q1, quotientSign * correction);
    const double magnitude = std::fabs(a.value.hi);
    // Relative errors add: |tan| (e_top / |top| + e_bottom / |bottom|)
    // = (e_top + |tan| e_bottom) / |bottom|.
    a.error = 1.001 * std::fabs(reciprocal) *
                  (top.error + reduced.tError + magnitude * (bottom.error + reduced.tError)) +
              magnitude * 0x1p-99 + 0x1p-50 * std::fabs(correction);
  } else {
    // sin x is +-sin y or +-cos y by the quadrant, and so is cos x.
    const int pick = f == Function::Sine ? (q & 1) : (q & 1) ^ 1;
    a = SineOrCosine<Exact>(pieces, pick);
    const double valueSign = sign * kQuadrantSign[f == Function::Cosine][q];
    a.value.hi *= valueSign;
    a.value.lo *= valueSign;
    a.error += reduced.tError;
  }
  return a;
}

// sign * f(x) from the reduced argument.
template <Function f>
[[gnu::always_inline]] inline double ValueFrom(Reduced reduced, double x, double sign) {
  const Pieces pieces = SeriesOf(reduced);
  if (const std::optional<double> rounded = Decide(Approximate<f, false>(reduced, pieces, sign)))
    return *rounded;
  if (const std::optional<double> rounded = Decide(Approximate<f, true>(reduced, pieces, sign)))
    return *rounded;
  return sign * Trig::AccurateValue(f, x);
}

// The same through Payne-Hanek; out of line, as it is the rarer case.
template <Function f>
[[gnu::noinline]] double LargeValue(double x, double sign) {
  Reduced reduced;
  if (!ReduceLarge(x, reduced)) return sign * Trig::AccurateValue(f, x);
  return ValueFrom<f>(reduced, x, sign);
}

// sign * f(x) for finite x > 0. The common case keeps everything in
// registers.
template <Function f>
double PositiveValue(double x, double sign) {
  Reduced reduced;
  if (ReduceSmall(x, reduced)) return ValueFrom<f>(reduced, x, sign);
  return LargeValue<f>(x, sign);
}

template <Function f>
bool ApproximationsOf(double x, Trig::FastApproximation out[2]) {
  const double magnitude = std::fabs(x);
  Reduced reduced;
  if (!ReduceSmall(magnitude, reduced) && !ReduceLarge(magnitude, reduced)) return false;
  const Pieces pieces = SeriesOf(reduced);
  const double sign = f == Function::Cosine ? 1.0 : std::copysign(1.0, x);
  const Approximation a[2] = {Approximate<f, false>(reduced, pieces, sign),
                              Approximate<f, true>(reduced, pieces, sign)};
  for (int i = 0; i < 2; ++i) out[i] = {a[i].value.hi, a[i].value.lo, a[i].error};
  return true;
}

}  // namespace

bool Trig::FastApproximations(Function f, double x, FastApproximation out[2]) {
  switch (f) {
    case Function::Sine: return ApproximationsOf<Function::Sine>(x, out);
    case Function::Cosine: return ApproximationsOf<Function::Cosine>(x, out);
    case Function::Tangent: break;
  }
  return ApproximationsOf<Function::Tangent>(x, out);
}

// Below these sizes the first term of the series decides the rounding: for
// |x| < 2^-26, |x^3/6| < |x| 2^-54 is under half the gap on either side of
// x, and so is |x^3/3| for |x| < 2^-27; for |x| < 2^-27, x^2/2 < 2^-55 is
// under half the gap below 1.
double Sine(double x) {
  const double magnitude = std::fabs(x);
  if (!(magnitude >= 0x1p-26)) return x;  // NaN, a signed zero or x itself
  if (magnitude == INFINITY) return x - x;  // NaN
  return PositiveValue<Function::Sine>(magnitude, std::copysign(1.0, x));
}

double Cosine(double x) {
  const double magnitude = std::fabs(x);
  if (std::isnan(x) || magnitude == INFINITY) return x - x;
  if (magnitude < 0x1p-27) return 1.0;
  return PositiveValue<Function::Cosine>(magnitude, 1.0);
}

double Tangent(double x) {
  const double magnitude = std::fabs(x);
  if (!(magnitude >= 0x1p-27)) return x;
  if (magnitude == INFINITY) return x - x;
  return PositiveValue<Function::Tangent>(magnitude, std::copysign(1.0, x));
}

}  // namespace PelmorMath
