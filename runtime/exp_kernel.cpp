// exp_kernel.cpp - e^z = 2^k 2^(j/64) e^r in double-double.
//
// N = round(z 64/ln 2), N = 64 k + j; r = z - N ln2/64 with ln2/64 in three
// parts, the first two of 36 bits, so N times them is exact for |N| < 2^17;
// z.hi - N part0 is exact by Sterbenz's lemma, the rest is summed with an
// error below 2^-96 (z.lo is at most 2^-43 here). |r| <= 2^-7.5, and e^r is
// its Taylor series to r^9 (the rest below 2^-97): the terms from r^5 on are
// below 2^-44 and are summed in double (error below 2^-95), the others by
// Horner's rule in double-double (five steps, each within 2^-102). The
// table's 2^(j/64) is within 2^-106 and the final product within 7u^2:
// below 2^-90 in all, so kExpKernelError = 2^-88 leaves room.
#include "exp_kernel.h"

#include <cmath>

#include "math_tables.h"

namespace Runtime::MathKernels {

using namespace DoubleDouble;

namespace {

// z = n ln2/64 + r.
struct ExpReduction {
  int whole;
  DD r;
};

[[gnu::always_inline]] inline ExpReduction ReduceForExp(DD z) {
  // Rounded to the nearest whole number by adding and taking away 1.5 * 2^52
  // (|z.hi 64/ln 2| < 2^17 here), without a library call.
  const double n = (z.hi * MathTables::k64OverLn2 + 0x1.8p52) - 0x1.8p52;
  const double rHigh = z.hi - n * MathTables::kLn2Over64Parts[0];  // exact
  const DD s = TwoSum(rHigh, -n * MathTables::kLn2Over64Parts[1]);
  return {static_cast<int>(n),
          FastTwoSum(s.hi, (s.lo + z.lo) - n * MathTables::kLn2Over64Parts[2])};
}

}  // namespace

ScaledDD ExpKernel(DD z) {
  const ExpReduction reduced = ReduceForExp(z);
  const int whole = reduced.whole;
  const DD r = reduced.r;

  const double h = r.hi;
  const double q =
      1.0 / 120 + h * (1.0 / 720 + h * (1.0 / 5040 + h * (1.0 / 40320 + h * (1.0 / 362880))));
  DD p = Add(MathTables::kOneTwentyFourth, Mul(r, q));
  p = Add(Mul(r, p), MathTables::kOneSixth);
  p = Add(Mul(r, p), 0.5);
  p = Add(Mul(r, p), 1.0);
  p = Add(Mul(r, p), 1.0);

  const int j = whole & 63;
  return {Mul(MathTables::kExp2Table[j].value, p), (whole - j) / 64};
}

}  // namespace Runtime::MathKernels

namespace Runtime::MathKernels {

// The fast kernel: e^r = 1 + r + r^2/2 + r^3 p(r), p to r^5 (the rest below
// 2^-75), with r.hi^2 exact (Dekker) and 1 + r.hi + r.hi^2/2 kept as a
// double-double; the remaining terms, below 2^-24, are summed in double with
// errors below 2^-76. The product with 2^(j/64) adds 2^-102: below 2^-75 in
// all, and kExpKernelFastError is 2^-70.
ScaledDD ExpKernelFast(DD z) {
  const ExpReduction reduced = ReduceForExp(z);
  const double h = reduced.r.hi;
  const double l = reduced.r.lo;
  const DD square = TwoSquare(h);
  const DD quadratic = FastTwoSum(h, 0.5 * square.hi);  // |h| >= h^2/2
  const DD lead = FastTwoSum(1.0, quadratic.hi);
  const double p =
      1.0 / 6 + h * (1.0 / 24 + h * (1.0 / 120 + h * (1.0 / 720 + h * (1.0 / 5040 + h * (1.0 / 40320)))));
  const double tail = lead.lo + quadratic.lo + (l + (0.5 * square.lo + h * l)) + h * square.hi * p;
  const int j = reduced.whole & 63;
  return {Mul(MathTables::kExp2Table[j].value, FastTwoSum(lead.hi, tail)), (reduced.whole - j) / 64};
}

}  // namespace Runtime::MathKernels
