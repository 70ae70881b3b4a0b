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
  p.t = TwoSum(r.hi - p.j * 0x1p-8, r.lo);  // the difference is exact
  const double t = p.t.hi, t2 = t * t;
  const Trig::DoubleDoubleConstant* f = Trig::kInverseFactorial;
  p.sineMinusT = t * t2 * (-f[3].hi + t2 * (f[5].hi - t2 * f[7].hi));
  p.cosineMinusOne = t2 * (-0.5 + t2 * (f[4].hi - t2 * f[6].hi)) - t * p.t.lo;
  return p;
}

// a / b, for b.hi >= 0.68 or the like, to within 2^-100 of the quotient:
// the remainder a - q1 b is formed exactly up to its last terms.
DD Quotient(DD a, DD b) {
  const double q1 = a.hi / b.hi;
  const DD p = TwoProduct(q1, b.hi);
  const double remainder = (((a.hi - p.hi) - p.lo) + a.lo) - q1 * b.lo;
  return FastTwoSum(q1, remainder / b.hi);
}

struct Approximation {
  DD value;
  double error;  // absolute
};

// sin(a + t) = sin a + cos a t + (sin a (cos t - 1) + cos a (sin t - t)),
// the first product exact, the last two terms in double precision.
Approximation SineOf(const Pieces& p) {
  const Trig::DoubleDoubleConstant& sa = Trig::kSinTable[p.j];
  const Trig::DoubleDoubleConstant& ca = Trig::kCosTable[p.j];
  const DD product = TwoProduct(ca.hi, p.t.hi);
  const double small1 = sa.hi * p.cosineMinusOne, small2 = ca.hi * p.sineMinusT;
  const double rest = (sa.lo + ca.hi * p.t.lo + ca.lo * p.t.hi) + (small1 + small2);
  DD sum = TwoSum(sa.hi, product.hi);
  sum.lo += product.lo + rest;
  sum = FastTwoSum(sum.hi, sum.lo);
  return {sum, 0x1p-48 * (std::fabs(small1) + std::fabs(small2)) + 0x1p-98 * std::fabs(sum.hi)};
}

// cos(a + t) = cos a - sin a t + (cos a (cos t - 1) - sin a (sin t - t)).
Approximation CosineOf(const Pieces& p) {
  const Trig::DoubleDoubleConstant& sa = Trig::kSinTable[p.j];
  const Trig::DoubleDoubleConstant& ca = Trig::kCosTable[p.j];
  const DD product = TwoProduct(sa.hi, -p.t.hi);
  const double small1 = ca.hi * p.cosineMinusOne, small2 = sa.hi * p.sineMinusT;
  const double rest = (ca.lo - sa.hi * p.t.lo - sa.lo * p.t.hi) + (small1 - small2);
  DD sum = TwoSum(ca.hi, product.hi);
  sum.lo += product.lo + rest;
  sum = FastTwoSum(sum.hi, sum.lo);
  return {sum, 0x1p-48 * (std::fabs(small1) + std::fabs(small2)) + 0x1p-98 * std::fabs(sum.hi)};
}

// The double nearest every value within a.error of a.value, when there is
// one: the interval must lie inside one double's rounding interval. The half
// gaps are powers of two, so the differences below are exact or err by far
// less than the margin given to the bound.
bool RoundIfCertain(const Approximation& a, double& result) {
  const double magnitude = std::fabs(a.value.hi);
  const Rounding::HalfGaps gaps = Rounding::HalfGapsAround(magnitude);
  const double offset = a.value.hi > 0 ? a.value.lo : -a.value.lo;  // away from zero
  const double error = a.error * 1.0000001;
  result = a.value.hi;
  return offset + error < gaps.away && offset - error > -gaps.toward;
}

// f(x) for finite x > 0.
double PositiveValue(Function f, double x) {
  Reduced reduced{0, {x, 0.0}, 0.0};  // exact below 0.78
  if (x >= 0.78 && !Reduce(x, reduced)) return Trig::AccurateValue(f, x);

  const bool rNegative = reduced.r.hi < 0;
  const Pieces pieces = SplitReduced(rNegative ? Negate(reduced.r) : reduced.r);
  // An error d in r moves sin r, cos r, tan r and cot r by at most
  // 1.7 |d| / |r| relative to themselves while |r| < 0.83.
  const double relativeError = 0x1p-100 + 2.0 * reduced.relativeError;
  const int q = reduced.quadrant;
  Approximation a;
  if (f == Function::Tangent) {
    Approximation sine = SineOf(pieces);
    const Approximation cosine = CosineOf(pieces);
    if (rNegative) sine.value = Negate(sine.value);
    a.value = (q & 1) ? Negate(Quotient(cosine.value, sine.value)) : Quotient(sine.value, cosine.value);
    a.error = std::fabs(a.value.hi) * (relativeError + 0x1p-100 + sine.error / std::fabs(sine.value.hi) +
                                       cosine.error / cosine.value.hi);
  } else {
    // sin x is +-sin r or +-cos r by the quadrant, and so is cos x.
    const bool wantSine = (f == Function::Sine) == ((q & 1) == 0);
    a = wantSine ? SineOf(pieces) : CosineOf(pieces);
    const bool negate = (wantSine && rNegative) != (f == Function::Sine ? (q & 2) != 0 : ((q + 1) & 2) != 0);
    if (negate) a.value = Negate(a.value);
    a.error += relativeError * std::fabs(a.value.hi);
  }
  double rounded;
  if (RoundIfCertain(a, rounded)) return rounded;
  return Trig::AccurateValue(f, x);
}

}  // namespace

// Below these sizes the first term of the series decides the rounding: for
// |x| < 2^-26, |x^3/6| < |x| 2^-54 is under half the gap on either side of
// x, and so is |x^3/3| for |x| < 2^-27; for |x| < 2^-27, x^2/2 < 2^-55 is
// under half the gap below 1.
double Sine(double x) {
  const double magnitude = std::fabs(x);
  if (!(magnitude >= 0x1p-26)) return x;  // NaN, a signed zero or x itself
  if (magnitude == INFINITY) return x - x;                      // NaN
  const double value = PositiveValue(Function::Sine, magnitude);
  return x < 0 ? -value : value;
}

double Cosine(double x) {
  const double magnitude = std::fabs(x);
  if (std::isnan(x) || magnitude == INFINITY) return x - x;
  if (magnitude < 0x1p-27) return 1.0;
  return PositiveValue(Function::Cosine, magnitude);
}

double Tangent(double x) {
  const double magnitude = std::fabs(x);
  if (!(magnitude >= 0x1p-27)) return x;
  if (magnitude == INFINITY) return x - x;
  const double value = PositiveValue(Function::Tangent, magnitude);
  return x < 0 ? -value : value;
}

}  // namespace Runtime
