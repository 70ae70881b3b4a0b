// atan_kernel.h - the fast kernel of Arctangent (arctangent.cpp), which
// Arctangent rounds from, and its error bound, which the tests hold it to.
#pragma once

#include "double_double.h"

namespace PelmorMath::Kernels {

// atan a for 2^-27 <= a <= 2^56 in double-double, relative error below
// kAtanKernelFastError.
DoubleDouble::DD AtanKernelFast(double a);
constexpr double kAtanKernelFastError = 0x1p-64;

}  // namespace PelmorMath::Kernels
