// math_ops.cpp - checked math functions and the process-wide random sequence.
#include "math_ops.h"

#include <cmath>
#include <atomic>
#include <cstdint>
#include <random>

namespace Runtime {

Checked<double> Power(double base, double exponent) {
  const double result = PelmorMath::Power(base, exponent);
  if (!std::isfinite(result)) return EvaluationFailure;
  return result;
}

Checked<double> NaturalLog(double x) {
  if (!(x > 0)) return EvaluationFailure;
  if (std::isinf(x)) return x;
  return PelmorMath::NaturalLog(x);
}

Checked<double> SquareRoot(double x) {
  if (x < 0 || std::isnan(x)) return EvaluationFailure;
  return std::sqrt(x);
}

double RandomFraction() {
  // mt19937 in its default state; 53 random bits make every double of the
  // form k / 2^53, so the value is never 1 (unlike generate_canonical).
  // A spin lock, not std::mutex: the Windows toolchain's win32 thread model
  // has no std::mutex, and the critical section is a few nanoseconds.
  static std::atomic_flag busy = ATOMIC_FLAG_INIT;
  static std::mt19937 engine;
  while (busy.test_and_set(std::memory_order_acquire)) {
  }
  const uint32_t high = engine() >> 5;  // 27 bits
  const uint32_t low = engine() >> 6;   // 26 bits
  busy.clear(std::memory_order_release);
  return (high * 67108864.0 + low) / 9007199254740992.0;
}

}  // namespace Runtime
