// exp_kernel.cpp - e^z = 2^k 2^(j/64) e^r in double-double.
//
// The reduction (exp_reduction.h) leaves r within 2^-95 and |r| <= 2^-7.5 (for
// the normalised z given here, |z.lo| <= 2^-43, within 2^-96); e^r is
// its Taylor series to r^9 (the rest below 2^-97): the terms from r^5 on are
// below 2^-44 and are summed in double (error below 2^-95), the others by
// Horner's rule in double-double (five steps, each within 2^-102). The
// table's 2^(j/64) is within 2^-106 and the final product within 7u^2:
// below 2^-90 in all, so kExpKernelError = 2^-88 leaves room.
#include "exp_kernel.h"

#include <cmath>

#include "exp_reduction.h"
#include "math_tables.h"

namespace PelmorMath::Kernels {

using namespace DoubleDouble;

ScaledDD ExpKernel(DD z) {
  const ExpReduction reduced = ReduceForExp(z);
  const int whole = reduced.whole;
  const DD r = Normalize(reduced.r);

  const double h = r.hi;
  const double q =
      1.0 / 120 + h * (1.0 / 720 + h * (1.0 / 5040 + h * (1.0 / 40320 + h * (1.0 / 362880))));
  DD p = Add(Tables::kOneTwentyFourth, Mul(r, q));
  p = Add(Mul(r, p), Tables::kOneSixth);
  p = Add(Mul(r, p), 0.5);
  p = Add(Mul(r, p), 1.0);
  p = Add(Mul(r, p), 1.0);

  const int j = whole & 63;
  return {Mul(Tables::kExp2Table[j].value, p), (whole - j) / 64};
}

}  // namespace PelmorMath::Kernels
