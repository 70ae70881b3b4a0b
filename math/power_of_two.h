// power_of_two.h - exact powers of two and scaling by them, built from the
// bits rather than by ldexp, so that they cost a shift and a multiplication.
#pragma once

#include <bit>
#include <cstdint>

namespace PelmorMath {

// 2^k as a double, for -1022 <= k <= 1023.
inline double PowerOfTwo(int k) {
  return std::bit_cast<double>(static_cast<uint64_t>(k + 1023) << 52);
}

// v * 2^k exactly for a double v and any k, with overflow to infinity and
// correct rounding into the subnormals when the product needs it (it does not
// for callers that have rounded v to the quantum of the result).
inline double ScaleBy(double v, int k) {
  while (k > 1023) {
    v *= 0x1p1023;
    k -= 1023;
  }
  while (k < -1022) {
    v *= 0x1p-1022;
    k += 1022;
  }
  return v * PowerOfTwo(k);
}

}  // namespace PelmorMath
