// integer_conversion.h - making doubles whole, and 32-bit integers of them.
//
// The 32-bit operators and the counting arguments of functions work on
// 32-bit signed integers; every conversion into that range fails outside it
// (and on NaN) instead of wrapping.
#pragma once

#include <cstdint>

#include "evaluation_failure.h"
#include "text_ops.h"

namespace Runtime {

// Nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
Checked<int32_t> RoundToInt32(double x);
// TextToNumber, then RoundToInt32.
Checked<int32_t> TextToInt32(TextView text);
// Toward zero.
Checked<int32_t> TruncateToInt32(double x);
// Toward zero, kept as a double.
double Truncate(double x);

}  // namespace Runtime
