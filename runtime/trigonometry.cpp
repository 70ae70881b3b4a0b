// trigonometry.cpp - Sine, Cosine and Tangent rounded correctly: the double
// nearest the exact value, the same bits on every build.
//
// x = k * pi/2 + r with |r| <= pi/4 (Cody-Waite below 2^19, Payne-Hanek
// above), r as a double-double; then r = j/64 + t with tabulated sin and cos
// of j/64 and short series in t, |t| <= 1/128. The result carries a bound on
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

// Relative error of the evaluation of sin r and cos r below, from r taken as
// exact. The largest terms: the double-precision tails of the series
// (about 2^-72 of t^2/6 and t^2/2, so 2^-86 of the result) and the table
// entries and double-double operations (a few 2^-103). 2^-80 leaves margin;
// the tests measure the actual error against MPFR.
constexpr double kEvaluationError = 0x1p-80;

struct Reduced {
  int quadrant;         // k modulo 4
  DD r;                 // x - k pi/2, |r| < 0.8
  double absoluteError; // bound on |exact r - r|
};

// x >= 0.78. False when r is too small for the fast path to be worth it.
bool Reduce(double x, Reduced& out) {
  const double* piece = Trig::kPiOverTwoPieces;
  if (x < 0x1p19) {
    // k < 2^20, so k times each of the first three pieces is exact, and the
    // first difference is exact too (both terms are multiples of x's last
    // place or coarser and the difference is below 1).
    const double k = (x * Trig::kTwoOverPi + 0x1.8p52) - 0x1.8p52;
    const double first = x - k * piece[0];
    DD r = TwoSum(first, -(k * piece[1]));
    r = Add(r, -(k * piece[2]));
    r = Add(r, -(k * piece[3]));  // the product errs by at most 2^-136
    out.quadrant = static_cast<int>(static_cast<int64_t>(k) & 3);
    out.r = r;
    // Pieces short of pi/2 by 2^-159 (times k), the last product, and the
    // two double-double additions.
    out.absoluteError = 0x1p-135 + 0x1p-103 * std::fabs(r.hi);
    if (std::fabs(r.hi) > 0x1p-70) return true;
    // Too near a multiple of pi/2 for these pieces: take more bits of pi.
  }
  Trig::QuarterTurns turns;
  Trig::ReduceQuarterTurns(x, 7, turns);  // f to within 2^-171
  double hi, lo;
  if (!Trig::LeadingBits(turns, hi, lo)) return false;
  DD r = Mul(FastTwoSum(hi, lo), DD{Trig::kPiOverTwoHi, Trig::kPiOverTwoLo});
  if (turns.negative) r = Negate(r);
  out.quadrant = turns.quadrant;
  out.r = r;
  // f's window and leading bits, pi/2's two parts, the product.
  out.absoluteError = 0x1p-169 + 0x1p-101 * std::fabs(r.hi);
  return true;
}

// sin r and cos r for 0 <= r < 0.82 (r.hi >= 0).
void SineCosine(DD r, DD& sine, DD& cosine) {
  const int j = static_cast<int>(r.hi * 64.0 + 0.5);
  const DD t = TwoSum(r.hi - j * 0.015625, r.lo);  // the difference is exact
  DD t2 = TwoSquare(t.hi);
  t2.lo += 2.0 * t.hi * t.lo;
  t2 = FastTwoSum(t2.hi, t2.lo);
  const double s = t2.hi;
  const Trig::DoubleDoubleConstant* f = Trig::kInverseFactorial;

  // sin t = t + t * t^2 * (-1/3! + t^2/5! - ...), to t^11/11!.
  const double sineTail = s * (f[5].hi - s * (f[7].hi - s * (f[9].hi - s * f[11].hi)));
  const DD sineFactor = Add(DD{-f[3].hi, -f[3].lo}, sineTail);
  const DD sineT = Add(t, Mul(t, Mul(t2, sineFactor)));
  // cos t - 1 = t^2 * (-1/2! + t^2/4! - ...), to t^10/10!.
  const double cosineTail = s * (f[4].hi - s * (f[6].hi - s * (f[8].hi - s * f[10].hi)));
  const DD cosineMinusOne = Mul(t2, FastTwoSum(-0.5, cosineTail));

  if (j == 0) {
    sine = sineT;
    cosine = Add(cosineMinusOne, 1.0);
    return;
  }
  const DD sa{Trig::kSinTable[j].hi, Trig::kSinTable[j].lo};
  const DD ca{Trig::kCosTable[j].hi, Trig::kCosTable[j].lo};
  // sin(a + t) = sin a + (sin a (cos t - 1) + cos a sin t), and the like.
  sine = Add(sa, Add(Mul(sa, cosineMinusOne), Mul(ca, sineT)));
  cosine = Add(ca, Sub(Mul(ca, cosineMinusOne), Mul(sa, sineT)));
}

// f(x) for finite x > 0.
double PositiveValue(Function f, double x) {
  Reduced reduced{0, {x, 0.0}, 0.0};
  if (x >= 0.78 && !Reduce(x, reduced)) return Trig::AccurateValue(f, x);

  const bool rNegative = reduced.r.hi < 0;
  DD sine, cosine;
  SineCosine(rNegative ? Negate(reduced.r) : reduced.r, sine, cosine);
  if (rNegative) sine = Negate(sine);

  // An error d in r moves sin r, cos r, tan r and cot r by at most
  // 1.7 |d| / |r| relative to themselves while |r| < 0.82.
  const double error = 2 * kEvaluationError + 0x1p-100 +
                       2.0 * reduced.absoluteError / std::fabs(reduced.r.hi);
  const int q = reduced.quadrant;
  DD value;
  switch (f) {
    case Function::Sine:
      value = (q & 1) ? cosine : sine;
      if (q & 2) value = Negate(value);
      break;
    case Function::Cosine:
      value = (q & 1) ? sine : cosine;
      if ((q + 1) & 2) value = Negate(value);
      break;
    case Function::Tangent:
      value = (q & 1) ? Negate(Div(cosine, sine)) : Div(sine, cosine);
      break;
  }
  if (const std::optional<double> rounded = Rounding::RoundIfCertain(value, error)) return *rounded;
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
