// trig_accurate.cpp - Sine, Cosine and Tangent with binary floats of 192 and
// then 640 bits (Boost.Multiprecision), for the arguments the fast path
// leaves undecided.
//
// The reduced argument comes from the same exact integer reduction, taken to
// about 140 bits more than the working precision: no double lies closer than
// 2^-62 to a multiple of pi/2, so r keeps the full working precision. The
// series are summed to below 2^-(bits+2) of the result; with at most about
// 100 terms, each rounded a few times, the relative error stays below
// 2^(12 - bits). The hardest doubles known for these functions need about
// 2^-125 to be rounded, far above the 2^-180 that 192 bits give; a value
// still undecided is taken again with 640 bits.
#include "trig_accurate.h"

#include "accurate_path.h"
#include "trig_reduction.h"
#include "trig_tables.h"

namespace PelmorMath::Trig {
namespace {

// f(x) with Bits-bit arithmetic, and the number of bits it is good to.
template <unsigned Bits>
struct Estimate {
  Accurate::BinaryFloat<Bits> value;
  int errorBits;
};

template <unsigned Bits>
Estimate<Bits> Evaluate(Function f, double x) {
  using F = Accurate::BinaryFloat<Bits>;
  F r;
  int quadrant = 0;
  int errorBits = static_cast<int>(Bits) - 14;
  if (x < 0.78) {
    r = x;  // exact
  } else {
    QuarterTurns turns;
    const int words = (static_cast<int>(Bits) + 140) / 32 + 1;
    ReduceQuarterTurns(x, words, turns);
    F fraction = 0;
    for (int i = words - 1; i >= 0; --i) fraction = ldexp(fraction + turns.magnitude[i], -32);
    F piOverFour = 0;
    constexpr int kPiWords = sizeof kPiOverFourBits / sizeof kPiOverFourBits[0];
    for (int i = kPiWords - 1; i >= 0; --i) piOverFour = ldexp(piOverFour + kPiOverFourBits[i], -32);
    r = ldexp(fraction * piOverFour, 1);
    if (turns.negative) r = -r;
    quadrant = turns.quadrant;
    // |r| has at least 2^(errorExponent) quarter turns' worth of room: the
    // error of r relative to r is below 2^(errorExponent + 1) / |r|.
    int rExponent = 0;
    frexp(r, &rExponent);  // |r| >= 2^(rExponent - 1)
    const int reductionBits = rExponent - 1 - (turns.errorExponent + 1) - 2;
    if (reductionBits < errorBits) errorBits = reductionBits;
  }

  // Series for sin and cos of |r| < 0.82.
  const bool negative = r < 0;
  if (negative) r = -r;
  const F r2 = r * r;
  const F limit = ldexp(F(1), -static_cast<int>(Bits) - 4);
  F sine = r, cosine = 1, term = r;
  for (unsigned n = 2; term > limit; n += 2) {  // term = r^(n-1)/(n-1)!
    term = term * r2 / (n * (n + 1));
    sine = (n & 2) ? sine - term : sine + term;
  }
  term = 1;
  for (unsigned n = 1; term > limit; n += 2) {  // term = r^(n-1)/(n-1)!
    term = term * r2 / (n * (n + 1));
    cosine = (n & 2) ? cosine + term : cosine - term;
  }
  if (negative) sine = -sine;

  F value;
  switch (f) {
    case Function::Sine:
      value = (quadrant & 1) ? cosine : sine;
      if (quadrant & 2) value = -value;
      break;
    case Function::Cosine:
      value = (quadrant & 1) ? sine : cosine;
      if ((quadrant + 1) & 2) value = -value;
      break;
    case Function::Tangent:
      value = (quadrant & 1) ? F(-cosine / sine) : F(sine / cosine);
      break;
  }
  // A relative error e in r moves sin r by at most e r cot r <= e, cos r by
  // e r tan r < 0.9 e and tan r by e 2r / sin 2r < 1.7 e (|r| < 0.82): one
  // bit covers them all.
  return {value, errorBits - 1};
}

}  // namespace

double AccurateValue(Function f, double x) {
  const Estimate<192> estimate = Evaluate<192>(f, x);
  // 640 bits leave undecided only a value within 2^-620 of a tie.
  return Accurate::RoundAccurately(
      estimate.value, estimate.errorBits, [f, x] { return Evaluate<640>(f, x).value; }, 600);
}

}  // namespace PelmorMath::Trig
