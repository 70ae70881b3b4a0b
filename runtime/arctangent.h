// arctangent.h - the arctangent, correctly rounded.
#pragma once

namespace Runtime {

// The double nearest atan x (ties to even), for every double x; +-pi/2
// rounded for infinite x, NaN for NaN.
double CorrectlyRoundedArctangent(double x);

}  // namespace Runtime

#include "double_double.h"

namespace Runtime::MathKernels {

// atan a for 2^-27 <= a <= 2^56 in double-double, relative error below
// kAtanKernelFastError: the fast path, shown for the tests and benchmarks.
DoubleDouble::DD AtanKernelFast(double a);
constexpr double kAtanKernelFastError = 0x1p-64;

}  // namespace Runtime::MathKernels
