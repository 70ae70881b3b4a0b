// trigonometry.cpp - Sine, Cosine and Tangent rounded correctly: the double
// nearest the exact value, the same bits on every build.
//
// x = k * pi/2 + r with |r| <= pi/4 (Cody-Waite below 2^19, Payne-Hanek
// above), r as a double-double; then r = j/256 + t with tabulated sin and cos
// of j/256 and short series in t, |t| <= 2^-9. The result carries a bound on
// its error; when the bound does not decide the rounding, trig_accurate.cpp
// evaluates again with hundreds of bits.
#include <cmath>
#include <cstdint>
#include <optional>

#include "double_double.h"
#include "math_ops.h"
#include "rounding_test.h"
#include "trig_accurate.h"
#include "trig_reduction.h"
#include "trig_tables.h"

namespace Runtime {
namespace {

using namespace DoubleDouble;
using Trig::Function;

struct Reduced {
  int quadrant;         // k modulo 4
  DD r;                 // x - k pi/2, |r| < 0.8
  double relativeError; // bound on |exact r - r| / |r|
};

// x >= 0.78. False when r is too small for the fast path to be worth it.
bool Reduce(double x, Reduced& out) {
  const double* piece = Trig::kPiOverTwoPieces;
  if (x < 0x1p19) {
    // k < 2^20, so k times each of the first two pieces is exact, and the
    // first difference is exact too (both terms are multiples of x's last
    // place or coarser and the difference is below 1). The other two pieces
    // are below 2^-47 once multiplied: their products and sums err by less
    // than 2^-99 together, the pieces leave out 2^-158, so the error is
    // below 2^-79 |r| when |r| >= 2^-20.
    const double k = (x * Trig::kTwoOverPi + 0x1.8p52) - 0x1.8p52;
    const double first = x - k * piece[0];
    const DD high = TwoSum(first, -(k * piece[1]));
    const double tail = (high.lo - k * piece[2]) - k * piece[3];
    out.r = FastTwoSum(high.hi, tail);
    out.quadrant = static_cast<int>(static_cast<int64_t>(k) & 3);
    out.relativeError = 0x1p-79;
    if (std::fabs(out.r.hi) >= 0x1p-20) return true;
    // Too near a multiple of pi/2 for these pieces: take more bits of pi.
  }
  Trig::QuarterTurns turns;
  Trig::ReduceQuarterTurns(x, 6, turns);  // f to within 2^-139
  double hi, lo;
  if (!Trig::LeadingBits(turns, hi, lo)) return false;
  DD r = Mul(FastTwoSum(hi, lo), DD{Trig::kPiOverTwoHi, Trig::kPiOverTwoLo});
  if (turns.negative) r = Negate(r);
  out.quadrant = turns.quadrant;
  out.r = r;
  // f's window and leading bits, pi/2's two parts, the product.
  out.relativeError = 0x1p-137 / std::fabs(r.hi) + 0x1p-101;
  return true;
}

// r = j/256 + t, |t| <= 2^-9, with the parts of the series in t that need
// only double precision: sin t - t to t^7/7! and cos t - 1 to t^6/6! (what
// is left out is below 2^-90 of t and of t^2/2). Both carry a relative error
// of a few units of 2^-53, and so does every product and sum formed from them
// below; 2^-48 of their sizes bounds it all.
struct Pieces {
  int j;
  DD t;
  double sineMinusT;    // sin t - t
  double cosineMinusOne;
};

Pieces SplitReduced(DD r) {
  Pieces p;
  p.j = static_cast<int>(r.hi * 256.0 + 0.5);
  p.t = {r.hi - p.j * 0x1p-8, r.lo};  // the difference is exact; |r.lo| <= ulp(r.hi)/2
  const double t = p.t.hi, t2 = t * t;
  const Trig::DoubleDoubleConstant* f = Trig::kInverseFactorial;
  p.sineMinusT = t * t2 * (-f[3].hi + t2 * (f[5].hi - t2 * f[7].hi));
  p.cosineMinusOne = t2 * (-0.5 + t2 * (f[4].hi - t2 * f[6].hi)) - t * p.t.lo;
  return p;
}

struct Approximation {
  DD value;
  double error;  // absolute
};

// sin(a + t) for pick 0 and cos(a + t) for pick 1, a = j/256, from
//   sin(a + t) = sin a + cos a t + (sin a (cos t - 1) + cos a (sin t - t))
//   cos(a + t) = cos a - sin a t + (cos a (cos t - 1) - sin a (sin t - t)),
// which differ only in the roles of the table's two entries and the sign of
// t: the choice is made by indexing, as it is unpredictable. The last two
// terms are in double precision. The product of the second is exact when
// Exact; otherwise it is rounded (exact anyway for j = 0, where the factor
// is 0 or 1), which is cheaper and decides all but a few percent of the
// arguments.
template <bool Exact>
Approximation SineOrCosine(const Pieces& p, int pick) {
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
  sum.lo += product.lo + rest;
  sum = FastTwoSum(sum.hi, sum.lo);
  return {sum, productError + 0x1p-48 * (std::fabs(small1) + std::fabs(small2)) + 0x1p-98 * std::fabs(sum.hi)};
}

// The double nearest every value within a.error of a.value, when there is
// one: the interval must lie inside one double's rounding interval. The half
// gaps are powers of two, so the differences below are exact or err by far
// less than the margin given to the bound.
bool RoundIfCertain(const Approximation& a, double& result) {
  const double magnitude = std::fabs(a.value.hi);
  const Rounding::HalfGaps gaps = Rounding::HalfGapsAround(magnitude);
  const double offset = std::copysign(1.0, a.value.hi) * a.value.lo;  // away from zero
  const double error = a.error * 1.0000001;
  result = a.value.hi;
  return offset + error < gaps.away && offset - error > -gaps.toward;
}

// The sign of sin x and cos x by the quadrant, for sin r and cos r >= 0.
constexpr double kQuadrantSign[2][4] = {{1, 1, -1, -1}, {1, -1, -1, 1}};

// sign * f(x) from the reduced argument, when the bound decides the rounding.
template <Function f, bool Exact>
bool Evaluate(const Reduced& reduced, const Pieces& pieces, double rSign, double sign, double& result) {
  // An error d in r moves sin r, cos r, tan r and cot r by at most
  // 1.7 |d| / |r| relative to themselves while |r| < 0.83.
  const double relativeError = 0x1p-100 + 2.0 * reduced.relativeError;
  const int q = reduced.quadrant;
  Approximation a;
  if constexpr (f == Function::Tangent) {
    // tan x = sin r / cos r for even k, -cos r / sin r for odd k.
    Approximation both[2] = {SineOrCosine<Exact>(pieces, 0), SineOrCosine<Exact>(pieces, 1)};
    both[0].value.hi *= rSign;
    both[0].value.lo *= rSign;
    const Approximation& top = both[q & 1];
    const Approximation& bottom = both[(q & 1) ^ 1];
    // One division: q1 from the reciprocal, then the remainder a - q1 b,
    // exact up to its last terms, corrects it to within 2^-100.
    const double reciprocal = 1.0 / bottom.value.hi;
    const double q1 = top.value.hi * reciprocal;
    const DD p = TwoProduct(q1, bottom.value.hi);
    const double remainder = (((top.value.hi - p.hi) - p.lo) + top.value.lo) - q1 * bottom.value.lo;
    const double quotientSign = (q & 1) ? -sign : sign;
    a.value = FastTwoSum(quotientSign * q1, quotientSign * (remainder * reciprocal));
    const double magnitude = std::fabs(a.value.hi);
    // Relative errors add: |tan| (e_top / |top| + e_bottom / |bottom|)
    // = (e_top + |tan| e_bottom) / |bottom|.
    a.error = 1.001 * std::fabs(reciprocal) * (top.error + magnitude * bottom.error) +
              magnitude * (relativeError + 0x1p-100);
  } else {
    // sin x is +-sin r or +-cos r by the quadrant, and so is cos x.
    const int pick = f == Function::Sine ? (q & 1) : (q & 1) ^ 1;
    a = SineOrCosine<Exact>(pieces, pick);
    const double valueSign = sign * kQuadrantSign[f == Function::Cosine][q] * (pick ? 1.0 : rSign);
    a.value.hi *= valueSign;
    a.value.lo *= valueSign;
    a.error += relativeError * std::fabs(a.value.hi);
  }
  return RoundIfCertain(a, result);
}

// sign * f(x) for finite x > 0.
template <Function f>
double PositiveValue(double x, double sign) {
  Reduced reduced{0, {x, 0.0}, 0.0};  // exact below 0.78
  if (x >= 0.78 && !Reduce(x, reduced)) return sign * Trig::AccurateValue(f, x);
  // Work with |r|: sin is odd, cos even.
  const double rSign = std::copysign(1.0, reduced.r.hi);
  const Pieces pieces = SplitReduced({rSign * reduced.r.hi, rSign * reduced.r.lo});
  double result;
  if (Evaluate<f, false>(reduced, pieces, rSign, sign, result)) return result;
  if (Evaluate<f, true>(reduced, pieces, rSign, sign, result)) return result;
  return sign * Trig::AccurateValue(f, x);
}

}  // namespace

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

}  // namespace Runtime
