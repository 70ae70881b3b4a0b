// log_kernel.h - the natural logarithm in double-double arithmetic: the fast
// path of NaturalLog and the first half of Power.
#pragma once

#include "double_double.h"

namespace Runtime::MathKernels {

// ln x for a positive finite x (subnormals included), with a relative error
// below kLogKernelError.
DoubleDouble::DD LogKernel(double x);

// The derivation is in log_kernel.cpp; the tests measure the error against
// MPFR and find it below 2^-98.
constexpr double kLogKernelError = 0x1p-90;

// The same, cheaper and less accurate: relative error below
// kLogKernelFastError. Enough to round all but about one argument in 2^13.
DoubleDouble::DD LogKernelFast(double x);
constexpr double kLogKernelFastError = 0x1p-67;

}  // namespace Runtime::MathKernels
