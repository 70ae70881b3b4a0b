// exp_kernel.h - the exponential of a double-double in double-double
// arithmetic: the second half of Power.
#pragma once

#include "double_double.h"
#include "exp_fast.h"  // the cheaper first step, ExpKernelFast
#include "exp_reduction.h"

namespace PelmorMath::Kernels {

// For |z.hi| <= 1000 and a normalised z; the relative error of value is
// below kExpKernelError (besides the effect of any error already in z).
ScaledDD ExpKernel(DoubleDouble::DD z);
constexpr double kExpKernelError = 0x1p-88;

}  // namespace PelmorMath::Kernels
