// trig_tables.h - constants of the trigonometric functions, generated with
// MPFR by tools/gen-tables into trig_tables.cpp, whose generator takes every
// table's length from here (pi/2 itself is in math_tables.h).
#pragma once

#include <cstdint>

#include "double_double.h"

namespace PelmorMath::Trig {

// Bits of 2/pi after the binary point: word i holds bits 32i+1 to 32i+32.
extern const uint32_t kTwoOverPiBits[72];
// Bits of pi/4 after the binary point, the same way (pi/2 = 2 * that).
extern const uint32_t kPiOverFourBits[24];

// The table's step pi/512 = the sum of the four pieces to within 2^-140;
// N * piece is exact for the first three (25 bits each) when N < 2^28.
extern const double kStepPieces[4];
extern const double kInverseStep;  // 512/pi rounded; only picks N

// sin(j pi/512) and cos(j pi/512) for j = 0..255, each as two doubles
// hi + lo: {sin hi, sin lo, cos hi, cos lo}.
constexpr int kTablePoints = 256;
extern const double kSinCosTable[kTablePoints][4];
// 1/n! for n = 0..12.
extern const DoubleDouble::DD kInverseFactorial[13];

}  // namespace PelmorMath::Trig
