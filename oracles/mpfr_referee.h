// mpfr_referee.h - MPFR as the referee of the correctly rounded math
// functions (tests, fuzz targets and the long check only; Linux): the double
// nearest the exact value of a function, and sources of arguments spread over
// the regions where rounding is hard.
//
// MPFR rounds correctly at any precision; with its exponent range narrowed to
// that of doubles and mpfr_subnormalize it also rounds correctly into the
// subnormals and to infinity, so its answer is the one expected bit for bit.
#pragma once

#include <mpfr.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>

namespace MpfrReferee {

using UnaryFunction = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);

// One 53-bit result variable with the double exponent range, restored on
// destruction so that other MPFR users in the process see the defaults.
class DoubleContext {
 public:
  DoubleContext() : oldMin_(mpfr_get_emin()), oldMax_(mpfr_get_emax()) {
    mpfr_set_emin(-1073);  // 2^-1074 = 0.5 * 2^-1073, MPFR's significands are in [1/2, 1)
    mpfr_set_emax(1024);
    mpfr_init2(result_, 53);
    mpfr_init2(x_, 53);
    mpfr_init2(y_, 53);
  }
  ~DoubleContext() {
    mpfr_clear(result_);
    mpfr_clear(x_);
    mpfr_clear(y_);
    mpfr_set_emin(oldMin_);
    mpfr_set_emax(oldMax_);
  }
  DoubleContext(const DoubleContext&) = delete;
  DoubleContext& operator=(const DoubleContext&) = delete;

  // f(x) rounded to the nearest double, ties to even; NaN where f is not real.
  double Unary(UnaryFunction f, double x) {
    mpfr_set_d(x_, x, MPFR_RNDN);
    return Finish(f(result_, x_, MPFR_RNDN));
  }

  // x^y rounded to the nearest double, with MPFR's (C99's) special values.
  double Pow(double x, double y) {
    mpfr_set_d(x_, x, MPFR_RNDN);
    mpfr_set_d(y_, y, MPFR_RNDN);
    return Finish(mpfr_pow(result_, x_, y_, MPFR_RNDN));
  }

  double Log(double x) { return Unary(mpfr_log, x); }
  double Atan(double x) { return Unary(mpfr_atan, x); }
  double Sin(double x) { return Unary(mpfr_sin, x); }
  double Cos(double x) { return Unary(mpfr_cos, x); }
  double Tan(double x) { return Unary(mpfr_tan, x); }

 private:
  double Finish(int ternary) {
    ternary = mpfr_check_range(result_, ternary, MPFR_RNDN);
    mpfr_subnormalize(result_, ternary, MPFR_RNDN);
    return mpfr_get_d(result_, MPFR_RNDN);
  }

  mpfr_exp_t oldMin_;
  mpfr_exp_t oldMax_;
  mpfr_t result_;
  mpfr_t x_;
  mpfr_t y_;
};

// Doubles compared as bit patterns, except that all NaNs are one value.
inline bool SameDouble(double a, double b) {
  if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
  return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b);
}

// Reproducible arguments (fixed seed per source).
class ArgumentSource {
 public:
  explicit ArgumentSource(uint64_t seed) : random_(seed) {}

  uint64_t Bits() { return random_(); }

  // Any finite double, every bit pattern equally likely.
  double AnyFinite() {
    for (;;) {
      const double d = std::bit_cast<double>(random_());
      if (std::isfinite(d)) return d;
    }
  }

  // A positive double with binary exponent uniform in [minExponent,
  // maxExponent] and a random significand (normal results only when
  // minExponent >= -1022; below, the subnormal with that leading bit).
  double PositiveWithExponent(int minExponent, int maxExponent) {
    std::uniform_int_distribution<int> exponent(minExponent, maxExponent);
    const double significand = 1.0 + static_cast<double>(random_() >> 12) * 0x1p-52;
    return std::ldexp(significand, exponent(random_));
  }

  // Uniform in [low, high).
  double Uniform(double low, double high) {
    return low + (high - low) * (static_cast<double>(random_() >> 11) * 0x1p-53);
  }

  // x moved by up to maxSteps doubles either way (a finite x; the result
  // stays finite).
  double Near(double x, int64_t maxSteps) {
    std::uniform_int_distribution<int64_t> steps(-maxSteps, maxSteps);
    return Step(x, steps(random_));
  }

  // The double n places above x (below for a negative n), counting through
  // zero, stopping at the largest finite doubles.
  static double Step(double x, int64_t n) {
    constexpr int64_t kLargest = 0x7FEFFFFFFFFFFFFF;
    const uint64_t bits = std::bit_cast<uint64_t>(x);
    int64_t key = static_cast<int64_t>(bits & 0x7FFFFFFFFFFFFFFF);
    if (bits >> 63) key = -key;
    key += n;
    if (key > kLargest) key = kLargest;
    if (key < -kLargest) key = -kLargest;
    const uint64_t magnitude = static_cast<uint64_t>(key < 0 ? -key : key);
    return std::bit_cast<double>(magnitude | (key < 0 ? uint64_t{1} << 63 : 0));
  }

  bool Coin() { return (random_() & 1) != 0; }

  int Integer(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

 private:
  std::mt19937_64 random_;
};

}  // namespace MpfrReferee
