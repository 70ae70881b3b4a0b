// correctly_rounded.h - the six functions of this library: each answers the
// double nearest the exact value (ties to even), computed by our own code
// from IEEE additions and multiplications only, so every build gives the
// same bits.
//
// Outside the real numbers they answer as C's functions do (NaN, or an
// infinity where the limit is one); deciding what such a value means is the
// caller's business.
#pragma once

namespace PelmorMath {

// ln x for a positive finite x.
double NaturalLog(double x);

// x^y, with the special values of C's pow: x^0 = 1 and 1^y = 1 for every x
// and y, infinities and NaN where pow gives them, and NaN for a negative x
// with a y that is not a whole number.
double Power(double x, double y);

// atan x for every double x; +-pi/2 rounded for infinite x, NaN for NaN.
double Arctangent(double x);

// sin, cos and tan of x in radians, for every double x; NaN for infinities
// and NaN, and sin and tan keep the sign of a zero.
double Sine(double x);
double Cosine(double x);
double Tangent(double x);

}  // namespace PelmorMath
