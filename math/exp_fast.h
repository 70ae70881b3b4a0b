// exp_fast.h - the cheap double-double exponential of Power's first step;
// inline, so that it is scheduled together with the logarithm before it.
//
// e^z = 2^k 2^(j/256) e^r (exp_reduction.h, |r| <= 2^-9.5, r = h + l).
// e^r = 1 + r + r^2/2 + r^3 p(r), p to r^3 (the rest below 2^-79): h^2 =
// s.hi + s.lo with s.hi exact and s.lo within 2^-95 (NearlyExactSquare), h +
// s.hi/2 is kept as quadratic.hi + its remainder, and the terms below 2^-29
// go into one double `tail`. p = (1/6 + h/24) + h^2 (1/120 + h/720): its
// error, about three roundings of 2^-56 (the constant 1/6 and two sums below
// 1/4), is under 2^-51.5 relative, so h^3 p (below 2^-31.1) carries an error
// below 2^-81.5; the other additions into tail, all below 2^-30, add below
// 2^-82. r.lo = l is not normalised (|l| < 2^-40.99: |z.lo| <= 2^-41, and
// the reduction's rest below 2^-61): e^(h + l) = e^h + l e^h (1 + l/2 +
// ...), of which l ((1 + h) + h^2/2) is summed (within 2^-51.9 of l (1 + h +
// h^2/2), and known before quadratic.hi), so with the dropped l (h^3/6 +
// h^4/24 + ...) and l^2/2 this term is off by less than 2^-72.07 (|h|^3/6 <
// 2^-31.08); the same (1 + h) + h^2/2 serves T.lo below.
// With u = quadratic.hi + tail (e^r = 1 + u) and T = 2^(j/256) (within
// 2^-106), T (1 + u) = T.hi + Th qh + (Tl qh + T.hi (ql + tail) + T.lo (1 +
// h + h^2/2)), where Th, qh are T.hi and quadratic.hi cut to 26 bits and Tl, ql
// their rests (Cut26): Th qh and Tl qh (27 + 26 bits) are exact, T.hi +
// Th qh is summed exactly (FastTwoSum, T.hi >= 1 > |Th qh|), the sums of
// the other small terms (below 2^-32) with lead.lo round by at most 2^-85,
// T.hi tail (below 2^-29) by 2^-82 and the sum of all by 2^-82; T.lo
// (u - h - h^2/2), dropped, is below 2^-83; lead.hi + low is left unsummed:
// below 2^-77.5 without the l term and below 2^-72.04 with it (2^-72.07 +
// 2^-77.5); kExpKernelFastError is 1.03 * 2^-72 = 2^-71.96.
#pragma once

#include "double_double.h"
#include "exp_reduction.h"
#include "math_tables.h"

namespace PelmorMath::Kernels {

constexpr double kExpKernelFastError = 0x1.08p-72;

// e^z for |z.hi| <= 1000 and |z.lo| <= 2^-41 (z need not be normalised):
// value not normalised either (|value.lo| < 2^-28 |value.hi|: the rounding
// test takes it so, and the last FastTwoSum would lengthen the chain), with a
// relative error below kExpKernelFastError besides the effect of any error
// already in z. scaledZ is z.hi 256/ln 2, or any value within 2^-30 of it
// (ReduceForExpFast).
[[gnu::always_inline]] inline ScaledDD ExpKernelFast(DoubleDouble::DD z, double scaledZ) {
  using namespace DoubleDouble;
  const ExpReduction reduced = ReduceForExpFast(z, scaledZ);
  const double h = reduced.r.hi;
  const double l = reduced.r.lo;
  const DD square = NearlyExactSquare(h);  // square.hi exact
  const double h2 = h * h;
  const DD quadratic = FastTwoSum(h, 0.5 * square.hi);  // |h| >= h^2/2
  const double p = (1.0 / 6 + h * (1.0 / 24)) + h2 * (1.0 / 120 + h * (1.0 / 720));
  // l e^h to its h^2 term; quadratic.lo, known last, is added last.
  const double onePlusQuadratic = (1.0 + h) + 0.5 * h2;
  const double lTerm = l * onePlusQuadratic;
  const double tail = ((h * h2) * p + (lTerm + 0.5 * square.lo)) + quadratic.lo;
  // T (1 + u) with u = quadratic.hi + tail: T.hi + the exact product of the
  // 26-bit leading parts of T.hi and quadratic.hi first, the rest in double.
  const int j = reduced.whole & 255;
  const int scale = reduced.whole >> 8;  // (whole - j) / 256, rounded down
  const DD& table = Tables::kExp2FastTable[j];
  const DD tableCut = Cut26(table.hi);
  const DD quadraticCut = Cut26(quadratic.hi);
  const DD lead = FastTwoSum(table.hi, tableCut.hi * quadraticCut.hi);  // |T.hi| >= 1
  // tail and lead.lo are known last, so they are added last.
  const double early = (tableCut.lo * quadraticCut.hi + table.hi * quadraticCut.lo) +
                       table.lo * onePlusQuadratic;
  const double low = (early + lead.lo) + table.hi * tail;
  return {{lead.hi, low}, scale};
}

}  // namespace PelmorMath::Kernels
