// double_double.h - double-double arithmetic: an unevaluated sum hi + lo of
// two doubles, about 106 bits of precision, for the fast paths of the
// correctly rounded math functions.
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

namespace Runtime::DoubleDouble {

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

// The exact square, a little cheaper than TwoProduct(a, a).
inline DD TwoSquare(double a) {
  const double p = a * a;
  const DD as = Split(a);
  const double e = ((as.hi * as.hi - p) + 2.0 * as.hi * as.lo) + as.lo * as.lo;
  return {p, e};
}

inline DD FromDouble(double a) { return {a, 0.0}; }
inline double ToDouble(DD a) { return a.hi + a.lo; }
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

inline DD Sub(DD a, DD b) { return Add(a, Negate(b)); }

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

// a * 2^k for a power of two given as a double: exact unless it leaves the
// normal range.
inline DD ScaleByPowerOfTwo(DD a, double powerOfTwo) {
  return {a.hi * powerOfTwo, a.lo * powerOfTwo};
}

// a / b; relative error below 16u^2: one correction step after the quotient
// of the leading parts, the remainder a - q1 * b taken with the accurate
// addition (a variant of DWDivDW2, whose bound is 15u^2 + 56u^3).
inline DD Div(DD a, DD b) {
  const double q1 = a.hi / b.hi;
  // r = a - q1 * b, of which the leading part cancels exactly.
  const DD p = Mul(b, q1);
  const DD r = Sub(a, p);
  const double q2 = (r.hi + r.lo) / b.hi;
  return FastTwoSum(q1, q2);
}

inline DD Div(DD a, double b) { return Div(a, FromDouble(b)); }

}  // namespace Runtime::DoubleDouble
