// exp_kernel.h - the exponential of a double-double in double-double
// arithmetic: the second half of Power.
#pragma once

#include "double_double.h"

namespace Runtime::MathKernels {

// e^z = value * 2^scale, value in [0.99, 2.01].
struct ScaledDD {
  DoubleDouble::DD value;
  int scale;
};

// For |z.hi| <= 1000 and a normalised z; the relative error of value is
// below kExpKernelError (besides the effect of any error already in z).
ScaledDD ExpKernel(DoubleDouble::DD z);
constexpr double kExpKernelError = 0x1p-88;

// The same, cheaper and less accurate: relative error below
// kExpKernelFastError.
ScaledDD ExpKernelFast(DoubleDouble::DD z);
constexpr double kExpKernelFastError = 0x1p-70;

}  // namespace Runtime::MathKernels
