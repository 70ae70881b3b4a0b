// log_reduction.h - the argument reduction shared by the logarithm's fast,
// double-double and accurate evaluations: ln x = e ln 2 - ln r + ln(1 + t).
//
// x = 2^e m with m in [1, 2), or m / 2 and e + 1 when m is above about
// sqrt(2), so that m is in [0.707, 1.415) and ln m is small. A table gives,
// per 1/256-wide bucket of m, a short reciprocal r of the bucket's centre and
// -ln r; t = m r - 1 is then exact in one double, with |t| < 2^-8. The cheap
// first step (log_fast.h) uses 1/512-wide buckets instead, for a shorter
// polynomial.
#pragma once

#include <bit>
#include <cstdint>

#include "math_tables.h"

namespace PelmorMath::Kernels {

// e, the bucket's table entry, and t = m r - 1. x is positive and finite.
struct LogReduction {
  double e;
  const Tables::LogEntry* entry;
  double t;
};

// x = 2^e m, m in [0.707, 1.415): e and the bits of m. x is positive and finite.
struct FoldedSignificand {
  int e;
  uint64_t bits;
};

// normalOnly: for callers that pass only normal x (Power), which need no
// test for subnormals.
constexpr bool kNormalOnly = true;

[[gnu::always_inline]] inline FoldedSignificand FoldForLog(double x, bool normalOnly = false) {
  uint64_t bits = std::bit_cast<uint64_t>(x);
  int e = 0;
  if (!normalOnly && bits < (uint64_t{1} << 52)) [[unlikely]] {  // subnormal: make it normal first
    bits = std::bit_cast<uint64_t>(x * 0x1p54);
    e = -54;
  }
  // Without a branch on the fold (it would be mispredicted about half the
  // time): subtracting the bits of the fold point 2^-1 (1 + kLogFoldBucket/256)
  // leaves in the exponent field e + 1 for a folded significand and e
  // otherwise (the borrow), and that many powers of two are taken off x.
  constexpr uint64_t kFoldBits =
      (uint64_t{1022} << 52) | (static_cast<uint64_t>(Tables::kLogFoldBucket) << 44);
  const int64_t exponentField = static_cast<int64_t>(bits - kFoldBits) >> 52;  // e + 1 or e
  return {e + static_cast<int>(exponentField), bits - (static_cast<uint64_t>(exponentField) << 52)};
}

[[gnu::always_inline]] inline LogReduction ReduceForLog(double x) {
  const FoldedSignificand folded = FoldForLog(x);
  const uint64_t significandBits = folded.bits;
  const int bucket = static_cast<int>((significandBits >> 44) & 0xFF);
  const double m = std::bit_cast<double>(significandBits);
  const Tables::LogEntry& entry = Tables::kLogTable[bucket];
  // t = m r - 1 is exact in one double: r is a multiple of 2^-9 (2^-8 when
  // m < 1), so m r is a multiple of 2^-61, and |t| < 2^-8 needs at most 53
  // bits. It is formed without rounding from m = mh + ml, mh being m cut to
  // its top 9 fraction bits: mh r and mh r - 1 have at most 20 bits, ml r at
  // most 43 + 9, and the exact sum is representable.
  const double mh = std::bit_cast<double>(significandBits & ~((uint64_t{1} << 43) - 1));
  const double ml = m - mh;
  const double r = entry.reciprocal;
  const double t = (mh * r - 1.0) + ml * r;
  return {static_cast<double>(folded.e), &entry, t};
}

// The same over the cheap step's 512 finer buckets (kLogFastTable), where
// |t| < 2^-9.
struct LogFastReduction {
  double e;
  const Tables::LogFastEntry* entry;
  double t;
};

[[gnu::always_inline]] inline LogFastReduction ReduceForLogFast(double x, bool normalOnly = false) {
  const FoldedSignificand folded = FoldForLog(x, normalOnly);
  const int bucket = static_cast<int>((folded.bits >> 43) & 0x1FF);
  const Tables::LogFastEntry& entry = Tables::kLogFastTable[bucket];
  // t = m r - 1 is exact in one double: r is a multiple of 2^-10 (2^-9 when
  // m < 1), so m r is a multiple of 2^-62, and |t| < 2^-9 needs at most 53
  // bits. With m0 the bucket's start (m cut to its top 9 fraction bits),
  // m0 r - 1 is the table's exact startReduced, ml = m - m0 is exact, ml r
  // has at most 43 + 10 bits, and the exact sum t is representable.
  const double m0 = std::bit_cast<double>(folded.bits & ~((uint64_t{1} << 43) - 1));
  const double ml = std::bit_cast<double>(folded.bits) - m0;
  const double t = entry.startReduced + ml * entry.reciprocal;
  return {static_cast<double>(folded.e), &entry, t};
}

}  // namespace PelmorMath::Kernels
