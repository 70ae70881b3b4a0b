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

namespace Runtime::MathKernels {

using namespace DoubleDouble;


DD LogKernel(double x) {
  const LogReduction reduced = ReduceForLog(x);
  const DD t = FromDouble(reduced.t);
  const MathTables::LogEntry& entry = *reduced.entry;
  // ln(1 + t) = t (1 - t/2 + t^2/3 - t^3/4 + t^4/5 + t^5 q(t)).
  const double h = t.hi;
  const double q =
      -1.0 / 6 +
      h * (1.0 / 7 +
           h * (-1.0 / 8 +
                h * (1.0 / 9 + h * (-1.0 / 10 + h * (1.0 / 11 + h * (-1.0 / 12 + h * (1.0 / 13)))))));
  DD s = Add(MathTables::kOneFifth, Mul(t, q));
  s = Add(Mul(t, s), -0.25);
  s = Add(Mul(t, s), MathTables::kOneThird);
  s = Add(Mul(t, s), -0.5);
  s = Add(Mul(t, s), 1.0);
  const DD log1p = Mul(t, s);

  const double ed = reduced.e;
  DD head = FastTwoSum(ed * MathTables::kLn2Parts[0], ed * MathTables::kLn2Parts[1]);
  head = Add(head, ed * MathTables::kLn2Parts[2]);
  head = Add(head, entry.minusLogReciprocal);
  return Add(head, log1p);
}

}  // namespace Runtime::MathKernels

namespace Runtime::MathKernels {

// The fast kernel: ln(1 + t) = t - t^2/2 + t^3 p(t), with t^2 exact (Dekker)
// and t^3 p(t), at most 2^-17.6 |t|, in double: its rounding errors stay
// below 2^-70 |t|, the truncation below 2^-72 |t|, the double-double sums
// below 2^-100. With the cancellation of at most a factor 4, which happens
// only where |t| < 2^-9 (and so the errors are below 2^-72 |t|), the
// relative error stays below 2^-69.5; kLogKernelFastError is 2^-67.
DD LogKernelFast(double x) {
  const LogReduction reduced = ReduceForLog(x);
  const double th = reduced.t;
  const MathTables::LogEntry& entry = *reduced.entry;
  // ln(1 + t) = t - t^2/2 + t^3 p(t), p to t^6 (the rest is below 2^-72 |t|).
  const DD square = TwoSquare(th);
  const double p =
      1.0 / 3 +
      th * (-1.0 / 4 + th * (1.0 / 5 + th * (-1.0 / 6 + th * (1.0 / 7 + th * (-1.0 / 8 + th * (1.0 / 9))))));
  const DD lead = FastTwoSum(th, -0.5 * square.hi);  // |t| >= t^2/2
  const double tail = -0.5 * square.lo + th * square.hi * p;

  const double e = reduced.e;
  const DD head = TwoSum(e * MathTables::kLn2Parts[0], entry.minusLogReciprocal.hi);
  const DD sum = TwoSum(head.hi, lead.hi);
  const double low = sum.lo + head.lo + lead.lo + tail +
                     (e * MathTables::kLn2Parts[1] + entry.minusLogReciprocal.lo);
  return FastTwoSum(sum.hi, low);
}

}  // namespace Runtime::MathKernels
