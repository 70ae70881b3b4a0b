// arctangent_test.cpp - Arctangent against MPFR, bit for bit, over the
// regions where rounding is hard.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "correctly_rounded.h"
#include "region_check.h"

namespace {

using MpfrReferee::ArgumentSource;

// Draws one more coin after the magnitude and gives it a random sign, so every region below is
// checked at both signs.
double Signed(ArgumentSource& s, double magnitude) { return s.Coin() ? magnitude : -magnitude; }

TEST(Arctangent, EqualsMpfrOverHardRegions) {
  const std::vector<MpfrReferee::UnaryRegion> regions = {
      {"any double", 20000, [](ArgumentSource& s) { return s.AnyFinite(); }},
      {"tiny, around 2^-27", 15000,
       [](ArgumentSource& s) { return Signed(s, s.PositiveWithExponent(-40, -20)); }},
      {"subnormal and tiny", 5000,
       [](ArgumentSource& s) { return Signed(s, s.PositiveWithExponent(-1074, -40)); }},
      {"huge, around 2^56", 15000,
       [](ArgumentSource& s) { return Signed(s, s.PositiveWithExponent(40, 70)); }},
      {"[-1, 1]", 15000, [](ArgumentSource& s) { return s.Uniform(-1.0, 1.0); }},
      {"[1, 200]", 15000, [](ArgumentSource& s) { return Signed(s, s.Uniform(1.0, 200.0)); }},
      {"table edges k/64 + 1/128 and 64/(k + 1/2)", 15000,
       [](ArgumentSource& s) {
         // k runs over 0 to 64, so edge is (k + 1/2)/64 or its reciprocal times... 64/(k + 1/2): k
         // = 0 gives 1/128 or 128, k = 64 gives 129/128 or 128/129.
         const double k = s.Integer(0, 64);
         const double edge = s.Coin() ? (k + 0.5) / 64 : 64 / (k + 0.5);
         // Step moves the edge by a drawn count in [-8, 8], so arguments fall just either side of
         // each edge as well as on it.
         return Signed(s, ArgumentSource::Step(edge, s.Integer(-8, 8)));
       }},
      {"near 1", 5000, [](ArgumentSource& s) { return Signed(s, s.Near(1.0, 1 << 20)); }},
  };
  // Each region draws from its own seed (1, 2, ... in order), so a failure reproduces; the return
  // is the sum of the region counts, here 105000.
  const int checked = MpfrReferee::CheckRegions(
      regions, [](double x) { return PelmorMath::Arctangent(x); },
      [](MpfrReferee::DoubleContext& c, double x) { return c.Atan(x); });
  // Holds only while the counts above add up to at least 100000.
  EXPECT_GE(checked, 100000);
}

TEST(Arctangent, ZerosInfinitiesAndNaN) {
  constexpr double inf = std::numeric_limits<double>::infinity();
  // EXPECT_EQ cannot tell -0.0 from 0.0, so the sign of the result is checked on its own.
  EXPECT_EQ(std::signbit(PelmorMath::Arctangent(-0.0)), true);
  EXPECT_EQ(PelmorMath::Arctangent(0.0), 0.0);
  // The expected value is the double nearest pi/2.
  EXPECT_EQ(PelmorMath::Arctangent(inf), 0x1.921fb54442d18p+0);
  EXPECT_EQ(PelmorMath::Arctangent(-inf), -0x1.921fb54442d18p+0);
  EXPECT_TRUE(std::isnan(PelmorMath::Arctangent(std::numeric_limits<double>::quiet_NaN())));
}

}  // namespace
