// log_kernel.h - the natural logarithm in double-double arithmetic: the fast
// path of NaturalLog and the first half of Power.
#pragma once

#include "double_double.h"
#include "log_fast.h"  // the cheaper first step, LogKernelFast

namespace PelmorMath::Kernels {

// ln x for a positive finite x (subnormals included), with a relative error
// below kLogKernelError.
DoubleDouble::DD LogKernel(double x);

// Derived in log_kernel.cpp (below 2^-91); the tests hold the kernel to it
// against MPFR.
constexpr double kLogKernelError = 0x1p-90;

}  // namespace PelmorMath::Kernels
