// rounding_support_test.cpp - the pieces under the correctly rounded
// functions: the rounding tests against IEEE products (whose rounding,
// subnormals included, the hardware does exactly), and the error bounds that
// the kernels declare, measured against MPFR.
#include <gtest/gtest.h>

#include <mpfr.h>

#include <bit>
#include <cmath>
#include <cstdint>

#include "accurate_float.h"
#include "accurate_kernels.h"
#include "atan_kernel.h"
#include "double_double.h"
#include "exp_kernel.h"
#include "log_kernel.h"
#include "mpfr_referee.h"
#include "rounding_decision.h"

namespace {

using namespace PelmorMath;
using MpfrReferee::ArgumentSource;

// x * y for x spread from the subnormals to the overflow, y in [1/2, 2).
struct Product {
  double x, y;
};
Product RandomProduct(ArgumentSource& s) {
  const int range = s.Integer(0, 2);
  const double x = range == 0   ? s.PositiveWithExponent(-1100, -1000)
                   : range == 1 ? s.PositiveWithExponent(1000, 1023)
                                : s.PositiveWithExponent(-50, 50);
  return {s.Coin() ? x : -x, s.Uniform(0.5, 2.0)};
}

TEST(RoundingTest, RoundScaledAgreesWithIeeeProducts) {
  ArgumentSource s(11);
  int undecided = 0;
  for (int i = 0; i < 200000; ++i) {
    const Product p = RandomProduct(s);
    if (p.x == 0) continue;
    const int scale = std::ilogb(p.x);
    const DoubleDouble::DD exact = DoubleDouble::TwoProduct(std::ldexp(p.x, -scale), p.y);
    const std::optional<double> rounded = Rounding::RoundScaled(exact, 0x1p-80, scale);
    if (!rounded) {
      ++undecided;
      continue;
    }
    ASSERT_TRUE(MpfrReferee::SameDouble(*rounded, p.x * p.y)) << p.x << " * " << p.y;
  }
  EXPECT_LT(undecided, 100);  // only arguments within 2^-80 of a tie
}

TEST(RoundingTest, RoundToDoubleAgreesWithIeeeProducts) {
  ArgumentSource s(12);
  int decided = 0, undecided = 0;
  for (int i = 0; i < 50000; ++i) {
    const Product p = RandomProduct(s);
    if (p.x == 0) continue;
    const Accurate::Float192 exact = Accurate::Float192(p.x) * Accurate::Float192(p.y);
    const std::optional<double> rounded = Accurate::RoundToDouble(exact, 150);
    if (!rounded) {
      ++undecided;  // an exact tie: the callers settle those themselves
      continue;
    }
    ++decided;
    ASSERT_TRUE(MpfrReferee::SameDouble(*rounded, p.x * p.y)) << p.x << " * " << p.y;
  }
  // Exact ties of a random 53-bit y are rare: all but a handful decided.
  EXPECT_LT(undecided, 10);
  EXPECT_GT(decided, 40000);
}

TEST(RoundingTest, TiesAreLeftUndecided) {
  // 1 + 2^-53 lies halfway between 1 and the next double.
  EXPECT_FALSE(Rounding::RoundIfCertain({1.0, 0x1p-53}, 0x1p-100).has_value());
  EXPECT_FALSE(Accurate::RoundToDouble(Accurate::Float192(1) + Accurate::Float192(0x1p-53), 150));
  EXPECT_EQ(Rounding::RoundIfCertain({1.0, 0x1p-54}, 0x1p-100).value(), 1.0);
}

TEST(RoundingTest, TestBySumsDecidesOnlyWhatIsCertain) {
  // Cases in a table: value (hi, lo, unnormalised allowed), bound, and the
  // double expected, or 0 for undecided.
  const struct {
    double hi, lo, bound, expected;
  } cases[] = {
      {1.0, 0x1p-54, 0x1p-65, 1.0},                      // well inside
      {1.0, 0x1p-53, 0x1p-65, 0.0},                      // a tie
      {1.0, 0x1p-53 - 0x1p-66, 0x1p-65, 0.0},            // the bound reaches the tie
      {1.0, 0x1p-53 - 0x1p-62, 0x1p-65, 1.0},            // it does not
      {-1.5, -0x1p-53 - 0x1p-60, 0x1p-65, -1.5 - 0x1p-52},  // negative, rounds away
      {0.75, 0x1p-20, 0x1p-65, 0.75 + 0x1p-20},          // lo far from normalised
      {0x1.fffffffffffffp1023, 0x1p970, 0x1p-65, 0.0},   // halfway to overflow
  };
  for (const auto& c : cases) {
    const std::optional<double> r = Rounding::RoundIfCertainBySums({c.hi, c.lo}, c.bound);
    if (c.expected == 0) {
      EXPECT_FALSE(r.has_value()) << c.hi << " + " << c.lo;
    } else {
      ASSERT_TRUE(r.has_value()) << c.hi << " + " << c.lo;
      EXPECT_EQ(*r, c.expected) << c.hi << " + " << c.lo;
    }
  }
}

TEST(RoundingTest, TestBySumsWithAnAbsoluteBoundDecidesOnlyWhatIsCertain) {
  // value (hi, lo), absolute bound, and the double expected, or 0 for
  // undecided; the gap above 1 is 2^-52, below it 2^-53.
  const struct {
    double hi, lo, bound, expected;
  } cases[] = {
      {1.0, 0x1p-54, 0x1p-60, 1.0},                          // well inside
      {1.0, 0x1p-53, 0x1p-100, 0.0},                         // a tie
      {1.0, 0x1p-53 - 0x1p-60, 0x1p-60, 0.0},                // the bound reaches the tie
      {1.0, 0x1p-53 - 0x1p-58, 0x1p-62, 1.0},                // it does not
      {1.0, -0x1p-54 + 0x1p-60, 0x1p-60, 0.0},               // below 1 the tie is nearer
      {1.0, -0x1p-54 + 0x1p-57, 0x1p-60, 1.0},
      {-0.75, -0x1p-54 - 0x1p-60, 0x1p-62, -0.75 - 0x1p-53},  // negative, rounds away
      {-0.75, 0x1p-55, 0x1p-62, -0.75},                      // negative, rounds towards zero
  };
  for (const auto& c : cases) {
    const std::optional<double> r = Rounding::RoundIfCertainWithinBySums({c.hi, c.lo}, c.bound);
    if (c.expected == 0) {
      EXPECT_FALSE(r.has_value()) << c.hi << " + " << c.lo;
    } else {
      ASSERT_TRUE(r.has_value()) << c.hi << " + " << c.lo;
      EXPECT_EQ(*r, c.expected) << c.hi << " + " << c.lo;
    }
  }
}

// log2 of the relative error of value against MPFR's 400-bit result.
class ErrorMeter {
 public:
  ErrorMeter() {
    mpfr_init2(exact_, 400);
    mpfr_init2(value_, 400);
  }
  ~ErrorMeter() {
    mpfr_clear(exact_);
    mpfr_clear(value_);
  }
  mpfr_ptr exact() { return exact_; }
  // value = sum of parts, exactly.
  double Bits(std::initializer_list<double> parts) {
    mpfr_set_zero(value_, 1);
    for (double part : parts) mpfr_add_d(value_, value_, part, MPFR_RNDN);
    return Finish();
  }
  template <class F>
  double BitsOf(F v) {
    mpfr_set_zero(value_, 1);
    for (int i = 0; i < 5; ++i) {
      const double part = v.template convert_to<double>();
      mpfr_add_d(value_, value_, part, MPFR_RNDN);
      v -= part;
    }
    return Finish();
  }

 private:
  double Finish() {
    mpfr_sub(value_, value_, exact_, MPFR_RNDN);
    mpfr_div(value_, value_, exact_, MPFR_RNDN);
    const double relative = std::fabs(mpfr_get_d(value_, MPFR_RNDN));
    return relative == 0 ? -1000 : std::log2(relative);
  }
  mpfr_t exact_, value_;
};

double LogArgument(ArgumentSource& s, int i) {
  switch (i % 3) {
    case 0: return s.PositiveWithExponent(-1074, 1023);
    case 1: return s.Near(1.0, 1 << 30);
    default: return s.Uniform(0.7, 1.5);
  }
}

TEST(KernelErrors, DoubleDoubleKernelsStayWithinTheirBounds) {
  ArgumentSource s(13);
  ErrorMeter meter;
  mpfr_t x;
  mpfr_init2(x, 200);
  double worstFast = -1000, worstLog = -1000, worstExp = -1000, worstExpFast = -1000;
  for (int i = 0; i < 30000; ++i) {
    const double a = LogArgument(s, i);
    if (a == 1) continue;
    mpfr_set_d(x, a, MPFR_RNDN);
    mpfr_log(meter.exact(), x, MPFR_RNDN);
    const DoubleDouble::DD fast = Kernels::LogKernelFast(a);
    const DoubleDouble::DD full = Kernels::LogKernel(a);
    worstFast = std::max(worstFast, meter.Bits({fast.hi, fast.lo}));
    worstLog = std::max(worstLog, meter.Bits({full.hi, full.lo}));
    // e^z for a double-double z (kept in the normal range, where the
    // doubles compared can hold the result's error), not normalised, its lo
    // over the whole range the kernels take (2^-42; 2^-41 for the cheap one,
    // with z.hi 256/ln 2 given within 2^-30). Every other z.hi is next to a
    // multiple of ln2/256, where the reduced argument is tiny or about as
    // large as the reduction's middle term (2^-25).
    double hi = s.Uniform(-600, 600);
    if (i % 4 == 0) hi = std::nearbyint(hi * (256 / std::log(2.0))) * (std::log(2.0) / 256);
    if (i % 4 == 1)
      hi = std::nearbyint(hi * (256 / std::log(2.0))) * (std::log(2.0) / 256) + s.Uniform(-1, 1) * 0x1p-24;
    const double lo = s.Uniform(-1, 1) * 0x1p-42;
    const DoubleDouble::DD z = {hi, lo};
    mpfr_set_d(x, z.hi, MPFR_RNDN);
    mpfr_add_d(x, x, z.lo, MPFR_RNDN);
    mpfr_exp(meter.exact(), x, MPFR_RNDN);
    const Kernels::ScaledDD e = Kernels::ExpKernel(z);
    worstExp = std::max(worstExp, meter.Bits({std::ldexp(e.value.hi, e.scale), std::ldexp(e.value.lo, e.scale)}));
    const Kernels::ScaledDD f =
        Kernels::ExpKernelFast({hi, 2 * lo}, hi * Tables::k256OverLn2 + s.Uniform(-1, 1) * 0x1p-30);
    mpfr_set_d(x, hi, MPFR_RNDN);
    mpfr_add_d(x, x, 2 * lo, MPFR_RNDN);
    mpfr_exp(meter.exact(), x, MPFR_RNDN);
    worstExpFast = std::max(worstExpFast,
                            meter.Bits({std::ldexp(f.value.hi, f.scale), std::ldexp(f.value.lo, f.scale)}));
  }
  mpfr_clear(x);
  EXPECT_LT(worstFast, std::log2(Kernels::kLogKernelFastError));
  EXPECT_LT(worstLog, std::log2(Kernels::kLogKernelError));
  EXPECT_LT(worstExp, std::log2(Kernels::kExpKernelError));
  EXPECT_LT(worstExpFast, std::log2(Kernels::kExpKernelFastError));
  std::printf("worst errors: fast log 2^%.1f, log 2^%.1f, fast exp 2^%.1f, exp 2^%.1f\n", worstFast,
              worstLog, worstExpFast, worstExp);
}

// The cheap logarithm's reduction at both ends of each of its 512 buckets
// (t is monotonic in m, so the ends bound it), unfolded and folded, with
// e = 0 and e = 1: t = m r - 1 exactly, |t| within its bound, and the table
// term e ln 2 - ln r at least as large as t - t^2/2 (or 0), which lets the
// kernel add them by FastTwoSum.
TEST(KernelErrors, FastLogReductionIsExactAndItsTableTermLeads) {
  mpfr_t exact;
  mpfr_init2(exact, 200);
  for (int bucket = 0; bucket < 512; ++bucket) {
    for (const uint64_t offset : {uint64_t{0}, (uint64_t{1} << 43) - 1}) {
      const double m = std::bit_cast<double>((uint64_t{1023} << 52) | (uint64_t(bucket) << 43) | offset);
      for (const double x : {m, m / 2, m * 2}) {
        const Kernels::LogFastReduction reduced = Kernels::ReduceForLogFast(x);
        const double t = reduced.t;
        mpfr_set_d(exact, std::ldexp(x, -static_cast<int>(reduced.e)), MPFR_RNDN);
        mpfr_mul_d(exact, exact, reduced.entry->reciprocal, MPFR_RNDN);
        mpfr_sub_ui(exact, exact, 1, MPFR_RNDN);
        EXPECT_EQ(mpfr_cmp_d(exact, t), 0) << "x = " << x;
        const bool nextToOne = reduced.entry->reciprocal == 1.0;
        EXPECT_LE(std::fabs(t), nextToOne ? 0x1p-9 : 0x1.7cp-10) << "x = " << x;
        const double head =
            reduced.e * Tables::kLn2Parts[0] + reduced.entry->minusLogReciprocalOnGrid.hi;
        if (head != 0) EXPECT_LE(std::fabs(t - 0.5 * t * t), 0.6 * std::fabs(head)) << "x = " << x;
        else EXPECT_TRUE(nextToOne && reduced.e == 0) << "x = " << x;
      }
    }
  }
  mpfr_clear(exact);
}

TEST(KernelErrors, FastArctangentStaysWithinItsBound) {
  ArgumentSource s(15);
  ErrorMeter meter;
  mpfr_t x;
  mpfr_init2(x, 60);
  double worst = -1000;
  for (int i = 0; i < 30000; ++i) {
    // Its whole range, 2^-27 to 2^56, and the edges of its table.
    const double a = i % 2 ? s.PositiveWithExponent(-27, 55)
                           : ArgumentSource::Step((s.Integer(0, 64) + 0.5) / 64, s.Integer(-4, 4));
    mpfr_set_d(x, a, MPFR_RNDN);
    mpfr_atan(meter.exact(), x, MPFR_RNDN);
    const DoubleDouble::DD v = Kernels::AtanKernelFast(a);
    worst = std::max(worst, meter.Bits({v.hi, v.lo}));
  }
  mpfr_clear(x);
  EXPECT_LT(worst, std::log2(Kernels::kAtanKernelFastError));
  std::printf("worst error: fast atan 2^%.1f\n", worst);
}

TEST(KernelErrors, AccurateKernelsStayWithinTheirBounds) {
  ArgumentSource s(14);
  ErrorMeter meter;
  mpfr_t x;
  mpfr_init2(x, 200);
  double worstLog = -1000, worstExp = -1000, worstAtan = -1000;
  for (int i = 0; i < 3000; ++i) {
    const double a = LogArgument(s, i);
    if (a == 1) continue;
    mpfr_set_d(x, a, MPFR_RNDN);
    mpfr_log(meter.exact(), x, MPFR_RNDN);
    worstLog = std::max(worstLog, meter.BitsOf(Accurate::LogAccurate(a)));
    const double z = s.Uniform(-600, 600);
    mpfr_set_d(x, z, MPFR_RNDN);
    mpfr_exp(meter.exact(), x, MPFR_RNDN);
    worstExp = std::max(worstExp, meter.BitsOf(Accurate::ExpAccurate(Accurate::Float192(z))));
    const double t = i % 2 ? s.Uniform(-2, 2) : std::ldexp(s.Uniform(-1, 1), s.Integer(-27, 56));
    if (t == 0) continue;
    mpfr_set_d(x, t, MPFR_RNDN);
    mpfr_atan(meter.exact(), x, MPFR_RNDN);
    worstAtan = std::max(worstAtan, meter.BitsOf(Accurate::AtanAccurate(t)));
  }
  mpfr_clear(x);
  EXPECT_LT(worstLog, -Accurate::kLogErrorBits);
  EXPECT_LT(worstExp, -Accurate::kExpErrorBits);
  EXPECT_LT(worstAtan, -Accurate::kAtanErrorBits);
}

}  // namespace
