// power_test.cpp - Power against MPFR, bit for bit, over the regions where
// rounding is hard, and its exact cases and ties.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>

#include "correctly_rounded.h"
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
  const int checked = MpfrReferee::CheckRegions(
      regions, [](double x, double y) { return PelmorMath::Power(x, y); },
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
    EXPECT_TRUE(MpfrReferee::SameDouble(PelmorMath::Power(c.x, c.y), c.expected)) << c.x << "^" << c.y;
  }
}

// C's special values (MPFR follows them): every pair from a set of zeros,
// infinities, NaN, odd and even whole numbers and fractions of both signs,
// the edges of whole and odd (2^52 + 1 is the largest odd double, 2^51 + 1/2
// the largest with a fraction, 1 - 2^-53 the largest below 1) and subnormals.
TEST(Power, SpecialValuesAsInC) {
  const double inf = std::numeric_limits<double>::infinity();
  const double values[] = {0.0, -0.0, 0.5, -0.5, 1, -1, 2, -2, 3, -3, 2.5, -2.5,
                           1e308, -1e-300, inf, -inf, std::numeric_limits<double>::quiet_NaN(),
                           0x1p52 + 1, -0x1p52 - 1, 0x1p53, 0x1p51 + 0.5, -0x1p51 - 0.5, 1 - 0x1p-53,
                           0x1p-1074, -0x1.8p-1070};
  std::vector<Pair> pairs;
  for (double x : values)
    for (double y : values) pairs.push_back({x, y});
  MpfrReferee::DoubleContext context;
  EXPECT_EQ(MpfrReferee::CountDifferences(
                "Power", pairs, [](double x, double y) { return PelmorMath::Power(x, y); },
                [&](double x, double y) { return context.Pow(x, y); }),
            0);
}

}  // namespace
