// region_check.h - runs a correctly rounded function and MPFR side by side
// over a table of argument regions and reports the arguments where they
// differ (tests of the math functions).
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "mpfr_referee.h"

namespace MpfrReferee {

struct UnaryRegion {
  const char* name;
  int count;
  std::function<double(ArgumentSource&)> argument;
};

struct BinaryRegion {
  const char* name;
  int count;
  std::function<std::pair<double, double>(ArgumentSource&)> arguments;
};

inline std::string HexDouble(double d) {
  char text[40];
  std::snprintf(text, sizeof text, "%a", d);
  return text;
}

// Checks every region; returns the number of arguments checked. Each
// region draws from its own fixed seed, so a failure reproduces.
inline int CheckUnaryRegions(const std::vector<UnaryRegion>& regions,
                             const std::function<double(double)>& ours,
                             const std::function<double(DoubleContext&, double)>& referee) {
  DoubleContext context;
  int checked = 0;
  uint64_t seed = 1;
  for (const UnaryRegion& region : regions) {
    ArgumentSource source(seed++);
    int differences = 0;
    for (int i = 0; i < region.count; ++i) {
      const double x = region.argument(source);
      const double expected = referee(context, x);
      const double actual = ours(x);
      if (!SameDouble(actual, expected) && ++differences <= 5) {
        ADD_FAILURE() << region.name << ": f(" << HexDouble(x) << ") = " << HexDouble(actual)
                      << ", MPFR " << HexDouble(expected);
      }
    }
    EXPECT_EQ(differences, 0) << region.name;
    checked += region.count;
  }
  return checked;
}

inline int CheckBinaryRegions(const std::vector<BinaryRegion>& regions,
                              const std::function<double(double, double)>& ours,
                              const std::function<double(DoubleContext&, double, double)>& referee) {
  DoubleContext context;
  int checked = 0;
  uint64_t seed = 1;
  for (const BinaryRegion& region : regions) {
    ArgumentSource source(seed++);
    int differences = 0;
    for (int i = 0; i < region.count; ++i) {
      const auto [x, y] = region.arguments(source);
      const double expected = referee(context, x, y);
      const double actual = ours(x, y);
      if (!SameDouble(actual, expected) && ++differences <= 5) {
        ADD_FAILURE() << region.name << ": f(" << HexDouble(x) << ", " << HexDouble(y)
                      << ") = " << HexDouble(actual) << ", MPFR " << HexDouble(expected);
      }
    }
    EXPECT_EQ(differences, 0) << region.name;
    checked += region.count;
  }
  return checked;
}

}  // namespace MpfrReferee
