// log_kernel.cpp - ln x = e ln 2 - ln r + ln(1 + t) in double-double.
//
// x = 2^e m and t = m r - 1 exactly, |t| < 2^-8 (log_reduction.h). In the
// two buckets next to 1, r is exactly 1, so that ln x for x near 1 is
// ln(1 + t) alone, without cancellation.
//
// ln(1 + t) is its Taylor series to t^13 (the rest is below 2^-107 |t|): the
// terms from t^6 on are summed in double (their sum is below 2^-42 |t|, so
// its rounding errors stay below 2^-93 |t|), the first five by Horner's rule
// in double-double (about ten operations of relative error at most 7u^2 =
// 2^-103 each). e ln 2 is exact in its first two parts (42-bit parts times
// |e| < 2^11), the table values are within 2^-106 relative. The final two
// additions cancel at most by a factor 4 (when ln r and ln(1 + t) have
// opposite signs, |ln(1 + t)| < |ln r| / 2 except in the two buckets where
// ln r = 0), which gives a total below 2^-91; kLogKernelError is 2^-90.
#include "log_kernel.h"

#include "log_reduction.h"
#include "math_tables.h"

namespace PelmorMath::Kernels {

using namespace DoubleDouble;


DD LogKernel(double x) {
  const LogReduction reduced = ReduceForLog(x);
  const DD t = FromDouble(reduced.t);
  const Tables::LogEntry& entry = *reduced.entry;
  // ln(1 + t) = t (1 - t/2 + t^2/3 - t^3/4 + t^4/5 + t^5 q(t)).
  const double h = t.hi;
  const double q =
      -1.0 / 6 +
      h * (1.0 / 7 +
           h * (-1.0 / 8 +
                h * (1.0 / 9 + h * (-1.0 / 10 + h * (1.0 / 11 + h * (-1.0 / 12 + h * (1.0 / 13)))))));
  DD s = Add(Tables::kOneFifth, Mul(t, q));
  s = Add(Mul(t, s), -0.25);
  s = Add(Mul(t, s), Tables::kOneThird);
  s = Add(Mul(t, s), -0.5);
  s = Add(Mul(t, s), 1.0);
  const DD log1p = Mul(t, s);

  const double ed = reduced.e;
  DD head = FastTwoSum(ed * Tables::kLn2Parts[0], ed * Tables::kLn2Parts[1]);
  head = Add(head, ed * Tables::kLn2Parts[2]);
  head = Add(head, entry.minusLogReciprocal);
  return Add(head, log1p);
}

}  // namespace PelmorMath::Kernels
