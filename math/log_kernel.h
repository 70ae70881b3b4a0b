// log_kernel.h - the natural logarithm in double-double arithmetic: the fast
// path of NaturalLog and the first half of Power.
#pragma once

#include "double_double.h"
#include "log_fast.h"  // the cheaper first step, LogKernelFast

namespace PelmorMath::Kernels {

// ln x for a positive finite x (subnormals included), with a relative error
// below kLogKernelError.
DoubleDouble::DD LogKernel(double x);

// The derivation is in log_kernel.cpp; the tests measure the error against
// MPFR and find it below 2^-98.
constexpr double kLogKernelError = 0x1p-90;

}  // namespace PelmorMath::Kernels
