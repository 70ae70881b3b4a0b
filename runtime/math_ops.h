// math_ops.h - the mathematical functions as the engine uses them, and the
// random sequence.
//
// Power, NaturalLog and SquareRoot fail where the result leaves the real
// numbers, instead of answering NaN or an infinity; but NaturalLog(+inf) is
// +inf, and Sine, Cosine, Tangent and Arctangent pass a NaN or an infinity
// on: such a value is written as a text ("NaN", "Infinity") that the engine
// rejects when it reads it back.
//
// Power, Sine, Cosine, Tangent, Arctangent and NaturalLog answer the double
// nearest the exact value (ties to even), from the math library
// (correctly_rounded.h), so every build gives the same bits.
#pragma once

#include "correctly_rounded.h"
#include "evaluation_failure.h"

namespace Runtime {

// Fails when the result is not a finite real number.
Checked<double> Power(double base, double exponent);
using PelmorMath::Sine;
using PelmorMath::Cosine;
using PelmorMath::Tangent;
using PelmorMath::Arctangent;
// Fails for x <= 0 and NaN.
Checked<double> NaturalLog(double x);
// Fails for x < 0 and NaN.
Checked<double> SquareRoot(double x);

// The next value in [0, 1) of one process-wide sequence that is never seeded,
// so it repeats from run to run. Safe to call from several threads.
double RandomFraction();

}  // namespace Runtime
