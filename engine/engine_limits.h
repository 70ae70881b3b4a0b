// engine_limits.h - the engine's fixed numbers, each with its reason.
#pragma once

#include <cstdint>

namespace Module1 {

// fac(n) takes n from 0 to this: 171! is beyond the largest double.
inline constexpr int32_t kLargestFactorial = 170;

}  // namespace Module1
