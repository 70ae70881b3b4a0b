// math_ops_test.cpp - the math functions as the engine sees them: where they
// fail rather than answer NaN or an infinity, and the special values they
// keep.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "math_ops.h"

namespace {

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

TEST(MathOps, NaturalLogFailsOutsideThePositiveNumbers) {
  for (double x : {0.0, -0.0, -1.0, -1e-300, -inf, nan}) {
    EXPECT_FALSE(Runtime::NaturalLog(x).has_value()) << x;
  }
  EXPECT_EQ(*Runtime::NaturalLog(1.0), 0.0);
  // Not a failure: the engine rejects the infinity when it reads its text.
  EXPECT_EQ(*Runtime::NaturalLog(inf), inf);
}

TEST(MathOps, PowerSpecialValuesAndFailures) {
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
