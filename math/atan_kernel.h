// atan_kernel.h - the fast kernel of Arctangent (arctangent.cpp) and its
// error bound, for the tests that hold it to that bound.
#pragma once

#include "double_double.h"

namespace PelmorMath::Kernels {

// atan a for 2^-27 <= a <= 2^56 in double-double, relative error below
// kAtanKernelFastError.
DoubleDouble::DD AtanKernelFast(double a);
constexpr double kAtanKernelFastError = 0x1p-64;

}  // namespace PelmorMath::Kernels
