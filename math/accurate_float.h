// accurate_float.h - the accurate path of the correctly rounded math
// functions: a binary float of fixed precision (Boost.Multiprecision's
// cpp_bin_float, header-only), and the correct rounding of such a value to a
// double.
//
// The fast paths leave undecided a few arguments in a million; those are
// evaluated again with 192-bit significands from the same table-driven
// reductions (accurate_kernels.h): ln and atan within 2^-148 relative, exp
// within 2^-146, a power within 2^-136 (the error of y ln x, up to about 745
// in size, adds 2^-148 |y ln x|), Sine, Cosine and Tangent within about
// 2^-177 (trig_accurate.cpp). The hardest known double arguments of log, exp
// and atan need about 2 x 53 + 12 bits to decide the rounding, so this
// settles all of them. An argument that is still undecided (for a power:
// only one whose exact value is a tie, which power.cpp settles beforehand)
// is taken again with 1024 bits (640 for the trigonometric functions) as a
// last resort (accurate_path.h).
//
// The types use no allocator: its digits live inside the object, so the
// accurate path does not touch the heap.
//
// The rounding to double is done here rather than with convert_to<double>,
// which rounds twice for subnormal results in some Boost versions: the value
// is scaled so that the double's last place becomes the units digit, and its
// fraction is compared with one half.
#pragma once

#include <boost/multiprecision/cpp_bin_float.hpp>

#include <cmath>
#include <limits>
#include <optional>

namespace PelmorMath::Accurate {

template <unsigned Bits>
using BinaryFloat = boost::multiprecision::number<
    boost::multiprecision::cpp_bin_float<Bits, boost::multiprecision::digit_base_2, void,
                                         int>,
    boost::multiprecision::et_off>;

using Float192 = BinaryFloat<192>;
using Float1024 = BinaryFloat<1024>;

// The double nearest v + d (ties to even) for every |d| <= 2^-errorBits * |v|
// when it is the same double for all of them; infinity (with the sign of v)
// beyond the largest double, signed zero below half the least subnormal.
template <class F>
std::optional<double> RoundToDouble(const F& v, int errorBits) {
  if (v == 0) return 0.0;
  const bool negative = v < 0;
  const F magnitude = negative ? F(-v) : v;
  int exponent = 0;  // magnitude = f * 2^exponent, f in [1/2, 1)
  const F f = frexp(magnitude, &exponent);
  // Significant bits the double keeps at this exponent: 53 for normal
  // results, fewer for subnormal ones (the last place is 2^-1074).
  int bits = 53;
  if (exponent - 53 < -1074) bits = exponent + 1074;
  if (bits < -1) return negative ? -0.0 : 0.0;  // below a quarter of 2^-1074
  // units = f * 2^bits: the double's last place is its units digit.
  const F units = ldexp(f, bits);
  const F whole = floor(units);
  const F fraction = units - whole;  // exact
  // The error in units of the last place, rounded up generously.
  const F error = ldexp(units, -errorBits) * 2;
  const F half(0.5);
  F chosen;
  // Below a power of two the places are twice as fine, hence -1/4.
  if (fraction + error < half && fraction - error > F(-0.25)) {
    chosen = whole;
  } else if (fraction - error > half && fraction + error < F(1.5)) {
    chosen = whole + 1;
  } else {
    return std::nullopt;  // too close to a tie for this precision
  }
  // chosen <= 2^53 is an integer, so the conversion is exact; the scaling
  // overflows to infinity exactly when the rounded value is beyond the
  // largest double.
  const double significand = chosen.template convert_to<double>();
  const double result = std::ldexp(significand, exponent - bits);
  return negative ? -result : result;
}

}  // namespace PelmorMath::Accurate
