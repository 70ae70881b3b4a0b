// exp_reduction.h - the argument reduction shared by the exponential's fast
// and double-double evaluations: z = N ln2/64 + r, e^z = 2^k 2^(j/64) e^r.
//
// N = round(z 64/ln 2), N = 64 k + j; r = z - N ln2/64 with ln2/64 in three
// parts, the first two of 36 bits, so N times them is exact for |N| < 2^17;
// z.hi - N part0 is exact by Sterbenz's lemma, the rest is summed with an
// error below 2^-95 (|z.lo| is at most 2^-42 here). |r| <= 2^-7.5; r.lo is
// s.lo (below 2^-61) + z.lo - N part2 (below 2^-63). The cheap first step
// (exp_fast.h) uses steps of ln2/256 instead, for a shorter polynomial.
#pragma once

#include <bit>
#include <cstdint>

#include "double_double.h"
#include "math_tables.h"

namespace PelmorMath::Kernels {

// e^z = value * 2^scale, value in [0.99, 2.01].
struct ScaledDD {
  DoubleDouble::DD value;
  int scale;
};

// z = whole ln2/64 + r.hi + r.lo; r.hi is r within 2^-60 and |r.lo| < 2^-41.9
// (r is not normalised: that would lengthen the dependency chain).
struct ExpReduction {
  int whole;
  DoubleDouble::DD r;
};

// For |z.hi| <= 1000 and |z.lo| <= 2^-42 (z need not be normalised).
[[gnu::always_inline]] inline ExpReduction ReduceForExp(DoubleDouble::DD z) {
  using namespace DoubleDouble;
  // Rounded to the nearest whole number by adding and taking away 1.5 * 2^52
  // (|z.hi 64/ln 2| < 2^17 here), without a library call.
  const double n = (z.hi * Tables::k64OverLn2 + 0x1.8p52) - 0x1.8p52;
  const double rHigh = z.hi - n * Tables::kLn2Over64Parts[0];  // exact
  const DD s = TwoSum(rHigh, -n * Tables::kLn2Over64Parts[1]);
  return {static_cast<int>(n), {s.hi, (s.lo + z.lo) - n * Tables::kLn2Over64Parts[2]}};
}

// The same over the cheap step's 256 finer steps (z = whole ln2/256 + r,
// |r| <= 2^-9.5): ln2/256 in parts of 34 bits, exact times |N| < 2^19.
// Here rHigh - N part1 is split by FastTwoSum, exact in every case: N part1
// is a multiple of 2^-77 (part1 = 0x1.1cf79abc8p-44) below 2^-25.3 (|N| <
// 2^18.5 for |z| <= 1000), and for N != 0 |z.hi| > 2^-9.6, so rHigh is a
// multiple of 2^-62; when |rHigh| >= 2^-25 it is the larger operand, and
// otherwise the exact difference, a multiple of 2^-77 below 2^-24, has at
// most 53 bits and FastTwoSum returns it with a zero remainder.
// whole is read from the bits of the shifted sum (its last place is 1, and
// its low 32 bits hold N in two's complement), not converted from n.
// N is the nearest whole number to scaledZ, which is z.hi 256/ln 2 or any
// value within 2^-30 of it (a caller may have it a step earlier): |r| stays
// below (1/2 + 2^-30) ln2/256 + |z.lo| < 2^-9.5, and N != 0 still needs
// |z.hi| > 2^-9.6. For |z.hi| <= 1000 and |z.lo| <= 2^-41.
[[gnu::always_inline]] inline ExpReduction ReduceForExpFast(DoubleDouble::DD z, double scaledZ) {
  const double shifted = scaledZ + 0x1.8p52;
  const double n = shifted - 0x1.8p52;
  const int whole = static_cast<int32_t>(static_cast<uint32_t>(std::bit_cast<uint64_t>(shifted)));
  const double rHigh = z.hi - n * Tables::kLn2Over256Parts[0];  // exact
  // FastTwoSum(rHigh, -n part1), exact (see above), with the negation
  // folded into the subtractions (the same bits).
  const double middle = n * Tables::kLn2Over256Parts[1];
  const double h = rHigh - middle;
  const double hRest = (rHigh - h) - middle;
  return {whole, {h, (hRest + z.lo) - n * Tables::kLn2Over256Parts[2]}};
}

}  // namespace PelmorMath::Kernels
