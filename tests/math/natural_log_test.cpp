// natural_log_test.cpp - NaturalLog against MPFR, bit for bit, over the
// regions where rounding is hard, and its exact and limit values.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "correctly_rounded.h"
#include "region_check.h"

namespace {

using MpfrReferee::ArgumentSource;

TEST(NaturalLog, EqualsMpfrOverHardRegions) {
  const std::vector<MpfrReferee::UnaryRegion> regions = {
      {"any positive double", 20000,
       [](ArgumentSource& s) { return std::fabs(s.AnyFinite()); }},
      {"within 2^20 places of 1", 20000, [](ArgumentSource& s) { return s.Near(1.0, 1 << 20); }},
      {"within 100 places of 1", 5000, [](ArgumentSource& s) { return s.Near(1.0, 100); }},
      {"[0.5, 2]", 15000, [](ArgumentSource& s) { return s.Uniform(0.5, 2.0); }},
      {"subnormals", 10000, [](ArgumentSource& s) { return s.PositiveWithExponent(-1074, -1023); }},
      {"near the largest doubles", 10000,
       [](ArgumentSource& s) { return s.PositiveWithExponent(1000, 1023); }},
      {"table bucket edges", 15000,
       [](ArgumentSource& s) {
         // 1 + k/256 and the fold just below sqrt(2), a few places either way.
         const double edge = std::ldexp(1.0 + s.Integer(0, 255) / 256.0, s.Integer(-60, 60));
         return ArgumentSource::Step(edge, s.Integer(-8, 8));
       }},
      {"near powers of two", 10000,
       [](ArgumentSource& s) { return std::fabs(s.Near(std::ldexp(1.0, s.Integer(-1074, 1023)), 1000)); }},
  };
  const int checked = MpfrReferee::CheckRegions(
      regions, [](double x) { return PelmorMath::NaturalLog(x); },
      [](MpfrReferee::DoubleContext& c, double x) { return c.Log(x); });
  EXPECT_GE(checked, 100000);
}

TEST(NaturalLog, ExactAndLimitValues) {
  EXPECT_EQ(PelmorMath::NaturalLog(1.0), 0.0);
  EXPECT_FALSE(std::signbit(PelmorMath::NaturalLog(1.0)));
  // The least subnormal and the largest double: -1074 ln 2 and about 1024 ln 2.
  EXPECT_EQ(PelmorMath::NaturalLog(0x1p-1074), -0x1.74385446d71c3p+9);
  EXPECT_EQ(PelmorMath::NaturalLog(std::numeric_limits<double>::max()), 0x1.62e42fefa39efp+9);
}

}  // namespace
