// accurate_kernels.h - ln, exp and atan with 192-bit significands, within
// 2^-148, 2^-146 and 2^-148 relative (the constants below, which the tests
// measure): the accurate path of NaturalLog, Power and Arctangent, for the
// arguments their double-double paths cannot round.
#pragma once

#include "accurate_float.h"

namespace PelmorMath::Accurate {

// ln x for a positive finite x; relative error below 2^-kLogErrorBits.
Float192 LogAccurate(double x);
constexpr int kLogErrorBits = 148;

// e^z for |z| < 2^17 ln2/64 (about 1419); relative error below
// 2^-kExpErrorBits plus |error of z|.
Float192 ExpAccurate(const Float192& z);
constexpr int kExpErrorBits = 146;

// atan x for a finite x; relative error below 2^-kAtanErrorBits.
Float192 AtanAccurate(double x);
constexpr int kAtanErrorBits = 148;

}  // namespace PelmorMath::Accurate
