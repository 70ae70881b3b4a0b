// log_fast.h - the cheap double-double logarithm that decides nearly every
// argument of NaturalLog and starts Power; inline, so that each caller
// schedules it together with what follows.
//
// ln x = e ln 2 - ln r + ln(1 + t) (log_reduction.h, |t| < 2^-8, t exact),
// with ln(1 + t) = t - t^2/2 + t^3 p(t), p its series to t^6 (the rest below
// 2^-75 |t|). t^2 = s.hi + s.lo with s.hi exact and s.lo within 2^-76 t^2
// (NearlyExactSquare, 2^-84 |t|), t - s.hi/2 is exact (FastTwoSum,
// |t| >= s.hi/2), and t^3 p(t) is summed in double. p is formed
// by Estrin's scheme (shorter latency than Horner's rule): its absolute error
// is below 4 * 2^-55 (the constant 1/3 and three additions of results below
// 1/2; the products by t^2 and t^4 add below 2^-66), under 2^-51.4 relative
// as p > 0.33; with the two products forming t^3 p the term's relative error
// stays below 2^-50.4, and as |t^3 p| < 2^-17.58 |t|, its absolute error
// below 2^-68 |t|; the omitted terms are below 2^-75.3 |t|. Adding t^3 p last
// rounds by at most 2^-78.6 (the sum is below 2^-25.6), the sums of the other
// small terms by at most 2^-84 (all of them are below 2^-33). e ln2[0] and e ln2[1] are exact
// (42-bit parts, |e| <= 1075 < 2^11), ln2[2] is dropped (below 2^-76.1
// absolute), e ln2[0] + the table's -ln r cut to a multiple of 2^-42 is
// exact, and the rest of -ln r (below 2^-43) is within 2^-97. So the absolute error is below 2^-74.8 (2^-68 |t| is at most
// 2^-76), and where e = 0 and r = 1 (x in [1 - 2^-9, 1 + 2^-8), ln x =
// ln(1 + t) alone, |ln(1 + t)| > |t| (1 - 2^-9)) every part scales with |t|:
// 2^-68 |t| for t^3 p, 2^-70.5 |t| for each of the two sums that round
// (the last one, and the sum of lead.lo and s.lo; both below 2^-17.5 |t|), so
// the error is below 2^-67.5 |ln x|.
// Elsewhere |ln x| >= 2^-9 (the buckets next to 1 end at 1 + 2^-8 and at
// 1 - 2^-9), or 0.34 when e != 0, so the relative error is below
// 2^-74.8 / 2^-9 = 2^-65.8 everywhere; kLogKernelFastError is 2^-65. Power
// uses the sharper two-part form.
#pragma once

#include "double_double.h"
#include "log_reduction.h"
#include "math_tables.h"

namespace PelmorMath::Kernels {

constexpr double kLogKernelFastError = 0x1p-65;

// The error of LogKernelFast(x) is below kLogFastRelativePart |ln x| for x in
// [1 - 2^-9, 1 + 2^-8) (LogFastIsRelative), and below kLogFastAbsolutePart
// elsewhere.
constexpr double kLogFastRelativePart = 0x1p-67;
constexpr double kLogFastAbsolutePart = 0x1p-74;
inline bool LogFastIsRelative(double x) { return x >= 1 - 0x1p-9 && x < 1 + 0x1p-8; }

// ln x for a positive finite x (subnormals included) as hi + lo, not
// normalised but |lo| < 2^-16 |hi| (lo holds the terms below 2^-25.5, and
// |ln x| > 2^-9 away from 1; near 1 they are below 2^-17.4 |hi|), with a
// relative error below kLogKernelFastError.
[[gnu::always_inline]] inline DoubleDouble::DD LogKernelFastSum(double x) {
  using namespace DoubleDouble;
  const LogReduction reduced = ReduceForLog(x);
  const double t = reduced.t;
  const Tables::LogEntry& entry = *reduced.entry;
  const DD square = NearlyExactSquare(t);  // square.hi exact
  const double t2 = t * t;
  const double t4 = t2 * t2;
  const double p = ((1.0 / 3 - 0.25 * t) + t2 * (1.0 / 5 - 1.0 / 6 * t)) +
                   t4 * ((1.0 / 7 - 0.125 * t) + t2 * (1.0 / 9));
  const DD lead = FastTwoSum(t, -0.5 * square.hi);

  const double e = reduced.e;
  // Both multiples of 2^-42 and below 2^10: the sum is exact.
  const double head = e * Tables::kLn2Parts[0] + entry.minusLogReciprocalOnGrid.hi;
  const DD sum = TwoSum(head, lead.hi);
  // Everything but t^3 p first, so that the last term, known last, is added once.
  const double small =
      sum.lo + (lead.lo + (-0.5 * square.lo + (e * Tables::kLn2Parts[1] +
                                               entry.minusLogReciprocalOnGrid.lo)));
  return {sum.hi, small + (t * t2) * p};
}

// The same, normalised.
[[gnu::always_inline]] inline DoubleDouble::DD LogKernelFast(double x) {
  return DoubleDouble::Normalize(LogKernelFastSum(x));
}

}  // namespace PelmorMath::Kernels
