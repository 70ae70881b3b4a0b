// trig_tables.h - constants of the trigonometric functions, generated with
// MPFR by tools/trig-tables/run into trig_tables.cpp.
#pragma once

#include <cstdint>

namespace Runtime::Trig {

struct DoubleDoubleConstant {
  double hi, lo;  // the value is hi + lo, |lo| <= half an ulp of hi
};

// Bits of 2/pi after the binary point: word i holds bits 32i+1 to 32i+32.
extern const uint32_t kTwoOverPiBits[72];
// Bits of pi/4 after the binary point, the same way (pi/2 = 2 * that).
extern const uint32_t kPiOverFourBits[24];

extern const double kPiOverTwoHi, kPiOverTwoLo;  // pi/2 to about 2^-107
extern const double kTwoOverPi;                  // rounded; only picks k
// pi/2 = sum of the four pieces to within 2^-170; k * piece is exact for the
// first two (33 bits each) when k < 2^20.
extern const double kPiOverTwoPieces[4];

// sin(j/256) and cos(j/256) for j = 0..211, each as two doubles hi + lo:
// {sin hi, sin lo, cos hi, cos lo}.
constexpr int kTablePoints = 212;
extern const double kSinCosTable[kTablePoints][4];
// 1/n! for n = 0..12.
extern const DoubleDoubleConstant kInverseFactorial[13];

}  // namespace Runtime::Trig
