// power_test.cpp - Power against MPFR, bit for bit, over the regions where
// rounding is hard, its exact cases and ties, and its failures.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>

#include "math_ops.h"
#include "power.h"
#include "region_check.h"

namespace {

using MpfrReferee::ArgumentSource;
using Pair = std::pair<double, double>;

// y such that x^y is near e^z, for a target z.
Pair Aimed(ArgumentSource& s, double low, double high) {
  const double x = s.PositiveWithExponent(-1074, 1023);
  if (x == 1) return {x, 1.0};
  return {x, s.Uniform(low, high) / std::log(x)};
}

TEST(Power, EqualsMpfrOverHardRegions) {
  const std::vector<MpfrReferee::BinaryRegion> regions = {
      {"any pair of doubles", 15000, [](ArgumentSource& s) { return Pair{s.AnyFinite(), s.AnyFinite()}; }},
      {"bases near 1, large exponents", 20000,
       [](ArgumentSource& s) {
         const double x = s.Near(1.0, int64_t{1} << s.Integer(0, 40));
         return Pair{x, s.Uniform(-1.0, 1.0) * std::ldexp(1.0, s.Integer(0, 62))};
       }},
      {"results near overflow", 15000, [](ArgumentSource& s) { return Aimed(s, 700.0, 710.0); }},
      {"results near the least normal and the subnormals", 20000,
       [](ArgumentSource& s) { return Aimed(s, -746.0, -700.0); }},
      {"ordinary bases and exponents", 15000,
       [](ArgumentSource& s) { return Pair{s.Uniform(0.0, 10.0), s.Uniform(-50.0, 50.0)}; }},
      {"negative bases, whole exponents", 10000,
       [](ArgumentSource& s) { return Pair{-s.Uniform(0.0, 10.0), double(s.Integer(-400, 400))}; }},
      {"small whole numbers (often exact)", 5000,
       [](ArgumentSource& s) { return Pair{double(s.Integer(-100, 100)), double(s.Integer(-80, 80))}; }},
      {"dyadic bases, exponents n/2^k (exact cases and ties)", 5000,
       [](ArgumentSource& s) {
         const double t = s.Integer(1, 40);
         const int k = s.Integer(0, 3);
         double x = t;
         for (int i = 0; i < k; ++i) x *= x;
         return Pair{std::ldexp(x, s.Integer(-300, 300) * (1 << k)),
                     s.Integer(1, 40) / double(1 << k)};
       }},
  };
  const int checked = MpfrReferee::CheckBinaryRegions(
      regions, [](double x, double y) { return Runtime::CorrectlyRoundedPower(x, y); },
      [](MpfrReferee::DoubleContext& c, double x, double y) { return c.Pow(x, y); });
  EXPECT_GE(checked, 100000);
}

TEST(Power, ExactCasesAndTies) {
  const struct {
    double x, y, expected;
  } cases[] = {
      {2, 10, 1024},
      {0.5, -3, 8},
      {10, 15, 1e15},
      {-2, 3, -8},
      {-0.5, -2, 4},
      {3, 34, 16677181699666568.0},   // 3^34 ...69 is a tie: to even, ...68
      {81, 8.5, 16677181699666568.0},  // the same tie through a square root
      {0.5, 1075, 0.0},                // 2^-1075 is half the least subnormal: to even, 0
      {0.5, 1074, 0x1p-1074},
      {0x1p-5, 215, 0.0},
      {0x3p-215, 5, 0x7ap-1074},       // 243 2^-1075 is a tie: to even, 122 2^-1074
      // Shown with 15 digits: 422.673530201429 (glibc's pow gives ...428).
      {1.86315419341353, 9.71699066769986, 422.67353020142855},
      // 0.1 is a little above 1/10, so this is a little below 1E+100.
      {0.1, -100, 9.9999999999999438e+99},
  };
  for (const auto& c : cases) {
    const Runtime::Checked<double> result = Runtime::Power(c.x, c.y);
    ASSERT_TRUE(result.has_value()) << c.x << "^" << c.y;
    EXPECT_EQ(*result, c.expected) << c.x << "^" << c.y;
  }
}

TEST(Power, SpecialValuesAndFailures) {
  constexpr double inf = std::numeric_limits<double>::infinity();
  constexpr double nan = std::numeric_limits<double>::quiet_NaN();
  // Exactly 1, whatever the other argument.
  for (double other : {0.0, -3.5, 1e308, inf, -inf, nan}) {
    EXPECT_EQ(*Runtime::Power(other, 0.0), 1.0);
    EXPECT_EQ(*Runtime::Power(1.0, other), 1.0);
  }
  const struct {
    double x, y;
  } failures[] = {
      {0, -1}, {-0.0, -3}, {-2, 0.5}, {-8, 1.0 / 3}, {10, 309}, {2, 1024}, {-2, 1025},
      {1e300, 1e300}, {nan, 2}, {2, nan}, {2, inf}, {0.5, -inf}, {inf, 2}, {0, -inf},
  };
  for (const auto& f : failures) {
    EXPECT_FALSE(Runtime::Power(f.x, f.y).has_value()) << f.x << "^" << f.y;
  }
  EXPECT_EQ(*Runtime::Power(2, -inf), 0.0);
  EXPECT_EQ(*Runtime::Power(0.5, inf), 0.0);
  EXPECT_EQ(*Runtime::Power(-1, inf), 1.0);
  EXPECT_TRUE(std::signbit(*Runtime::Power(-0.0, 3)));
  EXPECT_TRUE(std::signbit(*Runtime::Power(-1e-300, 3)));  // underflows to -0
  EXPECT_EQ(*Runtime::Power(-inf, -3), 0.0);
  EXPECT_EQ(*Runtime::Power(1e-300, 2), 0.0);
}

}  // namespace
