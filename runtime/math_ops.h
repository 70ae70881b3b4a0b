// math_ops.h - the mathematical functions and the random sequence.
//
// Those that can leave the real numbers fail instead of answering NaN or an
// infinity, as the engine expects; the trigonometric ones pass a non-finite
// value on, and it is rejected later when its text is read back.
//
// Power, Sine, Cosine, Tangent, Arctangent and NaturalLog answer the double
// nearest the exact value (ties to even), computed by our own code, so every
// build gives the same bits.
#pragma once

#include "evaluation_failure.h"

namespace Runtime {

// Fails when the result is not a finite real number.
Checked<double> Power(double base, double exponent);
double Sine(double radians);
double Cosine(double radians);
double Tangent(double radians);
double Arctangent(double x);
// Fails for x <= 0.
Checked<double> NaturalLog(double x);
// Fails for x < 0.
Checked<double> SquareRoot(double x);

// The next value in [0, 1) of one process-wide sequence that is never seeded,
// so it repeats from run to run. Safe to call from several threads.
double RandomFraction();

}  // namespace Runtime
