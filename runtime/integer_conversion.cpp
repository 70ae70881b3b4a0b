// integer_conversion.cpp - rounding and truncation into 32-bit integers.
#include "integer_conversion.h"

#include <cmath>

#include "number_text.h"

namespace Runtime {
namespace {

// Also false for NaN, so the cast below never sees a value it cannot hold.
bool InInt32Range(double whole) { return whole >= -2147483648.0 && whole <= 2147483647.0; }

}  // namespace

Checked<int32_t> RoundToInt32(double x) {
  // Banker's rounding, independent of the floating-point environment.
  double whole = std::floor(x);
  const double diff = x - whole;
  if (diff > 0.5 || (diff == 0.5 && std::fmod(whole, 2.0) != 0.0)) whole += 1.0;
  if (!InInt32Range(whole)) return EvaluationFailure;
  return static_cast<int32_t>(whole);
}

Checked<int32_t> TextToInt32(TextView text) {
  const Checked<double> value = TextToNumber(text);
  if (!value) return EvaluationFailure;
  return RoundToInt32(*value);
}

Checked<int32_t> TruncateToInt32(double x) {
  const double whole = std::trunc(x);
  if (!InInt32Range(whole)) return EvaluationFailure;
  return static_cast<int32_t>(whole);
}

double Truncate(double x) { return std::trunc(x); }

}  // namespace Runtime
