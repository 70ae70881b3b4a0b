// double_double.h - double-double arithmetic: an unevaluated sum hi + lo of
// two doubles, about 106 bits of precision, for the fast paths of the
// correctly rounded math functions (the one such type they all use).
//
// Only IEEE double additions and multiplications rounded to nearest are used,
// never std::fma or long double: the 32-bit Windows build has no hardware FMA
// and long double differs between platforms, while these operations give the
// same bits on every build that evaluates doubles in SSE2 registers
// (x86-64, and i686 with -msse2 -mfpmath=sse).
//
// Error bounds below are relative, with u = 2^-53 the unit roundoff. The
// exact transformations (TwoSum, FastTwoSum, TwoProduct) hold whenever no
// intermediate overflows; TwoProduct also needs |a|, |b| < 2^995 so that the
// splitting does not overflow, and products that do not fall into the
// subnormal range.
#pragma once

#include <bit>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace PelmorMath::DoubleDouble {

struct DD {
  double hi;
  double lo;
};

// s + e == a + b exactly, s = RN(a + b). Any a, b (Knuth).
inline DD TwoSum(double a, double b) {
  const double s = a + b;
  const double bb = s - a;
  const double e = (a - (s - bb)) + (b - bb);
  return {s, e};
}

// The same when |a| >= |b| or a == 0 (Dekker); three operations instead of six.
inline DD FastTwoSum(double a, double b) {
  const double s = a + b;
  const double e = b - (s - a);
  return {s, e};
}

// Splits a into two halves of at most 26 significant bits each, exactly
// (Veltkamp). 134217729 = 2^27 + 1.
inline DD Split(double a) {
  const double c = 134217729.0 * a;
  const double hi = c - (c - a);
  return {hi, a - hi};
}

// p + e == a * b exactly, p = RN(a * b) (Dekker).
inline DD TwoProduct(double a, double b) {
  const double p = a * b;
  const DD as = Split(a);
  const DD bs = Split(b);
  const double e =
      ((as.hi * bs.hi - p) + as.hi * bs.lo + as.lo * bs.hi) + as.lo * bs.lo;
  return {p, e};
}

// a = hi + lo exactly with hi a cut to its leading 26 bits (its last 27 bits
// cleared, so hi * hi is exact) and |lo| < 2^-25 |a|: a bit mask instead of
// Veltkamp's three operations. For a normal or zero a.
inline DD Cut26(double a) {
  constexpr unsigned long long kMask = ~((1ULL << 27) - 1);
#if defined(__SSE2__)
  // The same mask applied in the vector register (andpd): the value does not
  // go to an integer register and back, which would lengthen the chains of
  // the fast kernels by several cycles per cut.
  const __m128d mask = _mm_castsi128_pd(_mm_set1_epi64x(static_cast<long long>(kMask)));
  const double hi = _mm_cvtsd_f64(_mm_and_pd(_mm_set_sd(a), mask));
#else
  const double hi = std::bit_cast<double>(std::bit_cast<unsigned long long>(a) & kMask);
#endif
  return {hi, a - hi};
}

// a^2 = hi + lo with hi exact (Cut26) and lo within 2^-52 |lo| <= 2^-76 a^2:
// cheaper than an exact square (TwoProduct) where that is enough.
inline DD NearlyExactSquare(double a) {
  const DD cut = Cut26(a);
  // a^2 - hi^2 = lo (a + hi), below 2^-24 a^2; two roundings.
  return {cut.hi * cut.hi, cut.lo * (cut.hi + a)};
}

// a * b = hi + lo with hi = RN(a * b) and lo within 2^-77.9 |a b|: Dekker's
// product with the halves cut by Cut26 (26 and 27 bits) instead of
// Veltkamp's splits, cheaper where that is enough. ah bh - hi, ah bl and
// al bh are exact; the sum with ah bl rounds by at most 2^-53 of its size,
// below 2^-25 |a b|; the next sum and al bl (54 bits) add below 2^-102.
// For normal a, b with a b normal, and |a b| < 2^1023.
inline DD NearlyExactProduct(double a, double b) {
  const double p = a * b;
  const DD as = Cut26(a);
  const DD bs = Cut26(b);
  const double e = (((as.hi * bs.hi - p) + as.hi * bs.lo) + as.lo * bs.hi) + as.lo * bs.lo;
  return {p, e};
}

inline DD FromDouble(double a) { return {a, 0.0}; }
inline DD Negate(DD a) { return {-a.hi, -a.lo}; }

// Renormalises so that hi = RN(hi + lo).
inline DD Normalize(DD a) { return FastTwoSum(a.hi, a.lo); }

// a + b with two TwoSums; relative error below 3u^2 + 13u^3 for operands of
// any sign (Joldes, Muller, Popescu 2017, AccurateDWPlusDW).
inline DD Add(DD a, DD b) {
  DD s = TwoSum(a.hi, b.hi);
  const DD t = TwoSum(a.lo, b.lo);
  s.lo += t.hi;
  s = FastTwoSum(s.hi, s.lo);
  s.lo += t.lo;
  return FastTwoSum(s.hi, s.lo);
}

// a + b for a double b; relative error below 2u^2 (DWPlusFP).
inline DD Add(DD a, double b) {
  DD s = TwoSum(a.hi, b);
  s.lo += a.lo;
  return FastTwoSum(s.hi, s.lo);
}

// a * b; relative error below 7u^2 (DWTimesDW1, which drops lo * lo).
inline DD Mul(DD a, DD b) {
  DD p = TwoProduct(a.hi, b.hi);
  p.lo += a.hi * b.lo + a.lo * b.hi;
  return FastTwoSum(p.hi, p.lo);
}

// a * b for a double b; relative error below 3u^2 (DWTimesFP2).
inline DD Mul(DD a, double b) {
  DD p = TwoProduct(a.hi, b);
  p.lo += a.lo * b;
  return FastTwoSum(p.hi, p.lo);
}

}  // namespace PelmorMath::DoubleDouble
