// math_functions_fuzzer.cpp - the six correctly rounded functions against
// MPFR on arbitrary doubles: the first 8 bytes are x, the next 8 (when
// present) y. Sine, Cosine, Tangent, Arctangent and NaturalLog take x, Power
// takes x and y. Any result other than MPFR's nearest double, and any
// failure where MPFR has a finite value (or the reverse), aborts.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "math_ops.h"
#include "mpfr_referee.h"

namespace {

void Expect(const char* name, double x, double y, double ours, double nearest) {
  if (MpfrReferee::SameDouble(ours, nearest)) return;
  std::fprintf(stderr, "%s(%a, %a) = %a, nearest is %a\n", name, x, y, ours, nearest);
  std::abort();
}

// A checked function fails exactly where the nearest double is not finite.
void ExpectChecked(const char* name, double x, double y, Runtime::Checked<double> ours, double nearest) {
  if (!ours.has_value()) {
    if (!std::isfinite(nearest)) return;
    std::fprintf(stderr, "%s(%a, %a) failed, nearest is %a\n", name, x, y, nearest);
    std::abort();
  }
  Expect(name, x, y, *ours, nearest);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 8) return 0;
  double x;
  double y = 2.0;
  std::memcpy(&x, data, 8);
  if (size >= 16) std::memcpy(&y, data + 8, 8);
  MpfrReferee::DoubleContext mpfr;
  Expect("Sine", x, 0, Runtime::Sine(x), mpfr.Sin(x));
  Expect("Cosine", x, 0, Runtime::Cosine(x), mpfr.Cos(x));
  Expect("Tangent", x, 0, Runtime::Tangent(x), mpfr.Tan(x));
  Expect("Arctangent", x, 0, Runtime::Arctangent(x), mpfr.Atan(x));
  if (x == HUGE_VAL) {
    // ln of +infinity is +infinity, which NaturalLog passes on.
    if (Runtime::NaturalLog(x) != HUGE_VAL) std::abort();
  } else {
    ExpectChecked("NaturalLog", x, 0, Runtime::NaturalLog(x), mpfr.Log(x));
  }
  ExpectChecked("Power", x, y, Runtime::Power(x, y), mpfr.Pow(x, y));
  return 0;
}
