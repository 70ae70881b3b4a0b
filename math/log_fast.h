// log_fast.h - the cheap double-double logarithm that decides nearly every
// argument of NaturalLog and starts Power; inline, so that each caller
// schedules it together with what follows.
//
// ln x = e ln 2 - ln r + ln(1 + t) over 512 buckets (log_reduction.h, t
// exact; |t| < 2^-9 in the two buckets next to 1, where r = 1, and at most
// T = 0x1.7cp-10 = 2^-9.43 in the others), with ln(1 + t) = t - t^2/2 +
// t^3 p(t), p its series to t^4 (the omitted terms are below |t|^8/8: 2^-66 |t| next to 1,
// 2^-78.4 absolute elsewhere). t^2 = s.hi + s.lo with s.hi exact and s.lo
// within 2^-76 t^2 (NearlyExactSquare), t - s.hi/2 is exact (FastTwoSum,
// |t| >= s.hi/2), and t^3 p(t) is summed in double. p = (1/3 - t/4) +
// t^2 ((1/5 - t/6) + t^2/7) is within 3 * 2^-55 (the constant 1/3 and two
// additions of results below 1/2; the rest adds below 2^-70), under 2^-51.8
// relative as p > 0.33; with the two products forming t^3 p the term's
// relative error stays below 2^-50.4, its absolute error below 2^-52 |t|^3.
// Adding t^3 p last rounds by at most 2^-81.5 (the sum is below 2^-28.5),
// the sums of the other small terms by at most 2^-84 (all of them are below
// 2^-33). e ln2[0] and e ln2[1] are exact (42-bit parts, |e| <= 1075 <
// 2^11), ln2[2] is dropped (below 2^-76.1 absolute), e ln2[0] + the table's
// -ln r cut to a multiple of 2^-42 is exact, and the rest of -ln r (below
// 2^-43) is within 2^-97. So:
// - e != 0: the absolute error is below 2^-75.9 and |ln x| > 0.34;
// - e = 0, r != 1: below 2^-77.5 (2^-78.4 + 2^-52 T^3 + 2^-81.5 + ...), and
//   |ln x| > 2^-10 (the buckets next to 1 end at 1 + 2^-9 and 1 - 2^-10), so
//   below 2^-67.5 |ln x|;
// - r = 1, e = 0 (x in [1 - 2^-10, 1 + 2^-9)), ln x = ln(1 + t) alone and
//   every part scales with |t|: |t|^7/8 + 2^-52 t^2 (t^3 p) + 2^-54.6 t^2 (the
//   last sum) + 2^-77 |t| (s.lo) relative to |t|, and 2^-105 (the sum of
//   lead.lo and s.lo); with |t| <= 2^-9 and |t| < |ln x| (1 + 2^-9.9) that is
//   below 2^-56.8 |ln x| + 2^-104.8 relative, at most 2^-65.8.
// kLogKernelFastError is 2^-65. Power uses the sharper two-part form.
#pragma once

#include "double_double.h"
#include "log_reduction.h"
#include "math_tables.h"

namespace PelmorMath::Kernels {

constexpr double kLogKernelFastError = 0x1p-65;

// The error of LogKernelFast(x) is below (kLogFastNearOneSlope |ln x| +
// 2^-104) |ln x| for x in [1 - 2^-10, 1 + 2^-9) (LogFastIsRelative), and below
// kLogFastAbsolutePart elsewhere.
constexpr double kLogFastNearOneSlope = 0x1p-56;
constexpr double kLogFastAbsolutePart = 0x1p-74;
inline bool LogFastIsRelative(double x) { return x >= 1 - 0x1p-10 && x < 1 + 0x1p-9; }

// The parts of ln x: sumHi + sumLo (exactly e ln2 - ln r + t - t^2/2 to the
// table's grid) + minor (the small terms) + cubic (t^3 p(t), known last).
struct LogFastParts {
  double sumHi;
  double sumLo;
  double minor;
  double cubic;
};

[[gnu::always_inline]] inline LogFastParts LogKernelFastParts(double x, bool normalOnly) {
  using namespace DoubleDouble;
  const LogFastReduction reduced = ReduceForLogFast(x, normalOnly);
  const double t = reduced.t;
  const Tables::LogFastEntry& entry = *reduced.entry;
  const DD square = NearlyExactSquare(t);  // square.hi exact
  const double t2 = t * t;
  const double p = (1.0 / 3 - 0.25 * t) + t2 * ((1.0 / 5 - 1.0 / 6 * t) + t2 * (1.0 / 7));
  const DD lead = FastTwoSum(t, -0.5 * square.hi);

  const double e = reduced.e;
  // Both multiples of 2^-42 and below 2^10: the sum is exact.
  const double head = e * Tables::kLn2Parts[0] + entry.minusLogReciprocalOnGrid.hi;
  // |head| >= |lead.hi|, or head = 0 (r = 1, e = 0), so FastTwoSum is exact:
  // for e != 0, |head| > ln 2 - 0.35; for e = 0, |ln r| is about twice the
  // bucket's largest |t - t^2/2| (the tests check every bucket's ends, which
  // bound it, t being monotonic in m).
  const DD sum = FastTwoSum(head, lead.hi);
  const double minor =
      lead.lo + (-0.5 * square.lo + (e * Tables::kLn2Parts[1] + entry.minusLogReciprocalOnGrid.lo));
  return {sum.hi, sum.lo, minor, (t * t2) * p};
}

// ln x for a positive finite x (subnormals included, unless normalOnly) as hi + lo, not
// normalised but |lo| < 2^-16 |hi| (lo holds the terms below 2^-29.5, and
// |ln x| > 2^-10 away from 1; near 1 they are below 2^-17.4 |hi|), with a
// relative error below kLogKernelFastError.
[[gnu::always_inline]] inline DoubleDouble::DD LogKernelFastSum(double x, bool normalOnly = false) {
  const LogFastParts parts = LogKernelFastParts(x, normalOnly);
  // Everything but t^3 p first, so that the last term, known last, is added once.
  return {parts.sumHi, (parts.sumLo + parts.minor) + parts.cubic};
}

// The same, normalised.
[[gnu::always_inline]] inline DoubleDouble::DD LogKernelFast(double x, bool normalOnly = false) {
  return DoubleDouble::Normalize(LogKernelFastSum(x, normalOnly));
}

// The same as LogKernelFast but for Power's product: hi is known one addition
// earlier, as sumHi + (minor + cubic), the remainder of that sum is exact
// (FastTwoSum: minor + cubic is below 2^-28.5 and below 2^-17 |sumHi|), and
// sumLo goes into lo only. So hi is within 1.5 ulps of hi + lo (|sumLo| is at
// most half an ulp of sumHi) and |lo| < 1.5 * 2^-52 |hi|. Next to 1 sumLo is
// 0 and hi + lo is the same as LogKernelFast's; elsewhere lo is rounded once
// more, by at most 2^-104.4 |hi| (2^-94.9 absolute), which the bounds below
// (kLogFastAbsolutePart) cover many times over.
[[gnu::always_inline]] inline DoubleDouble::DD LogKernelFastForProduct(double x, bool normalOnly) {
  using namespace DoubleDouble;
  const LogFastParts parts = LogKernelFastParts(x, normalOnly);
  const DD hiAndRest = FastTwoSum(parts.sumHi, parts.minor + parts.cubic);
  return {hiAndRest.hi, hiAndRest.lo + parts.sumLo};
}

}  // namespace PelmorMath::Kernels
