// region_check.h - runs a correctly rounded function and MPFR side by side
// over arguments where rounding is hard, and reports the arguments where they
// differ: the one harness of the referee tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "mpfr_referee.h"

namespace MpfrReferee {

inline std::string HexDouble(double d) {
  char text[40];
  std::snprintf(text, sizeof text, "%a", d);
  return text;
}

// The arguments of a function of one or two variables, shown and spread.
inline std::string ShowArguments(double x) { return HexDouble(x); }
inline std::string ShowArguments(const std::pair<double, double>& xy) {
  return HexDouble(xy.first) + ", " + HexDouble(xy.second);
}
inline std::tuple<double> Spread(double x) { return {x}; }
inline std::tuple<double, double> Spread(const std::pair<double, double>& xy) { return xy; }

// ours and the referee at every argument (a double, or a pair for a function
// of two), bit for bit with all NaNs alike; the first five differences are
// reported as failures under label. Returns how many arguments differ.
template <class Argument, class Ours, class Referee>
int CountDifferences(const std::string& label, const std::vector<Argument>& arguments, Ours ours,
                     Referee referee) {
  int differences = 0;
  for (const Argument& argument : arguments) {
    const double expected = std::apply(referee, Spread(argument));
    const double actual = std::apply(ours, Spread(argument));
    if (!SameDouble(actual, expected) && ++differences <= 5) {
      ADD_FAILURE() << label << "(" << ShowArguments(argument) << ") = " << HexDouble(actual)
                    << ", MPFR " << HexDouble(expected);
    }
  }
  return differences;
}

template <class Argument>
struct Region {
  const char* name;
  int count;
  std::function<Argument(ArgumentSource&)> argument;
};
using UnaryRegion = Region<double>;
using BinaryRegion = Region<std::pair<double, double>>;

// Checks every region, each drawing its arguments from its own fixed seed
// (1, 2, ... in order), so that a failure reproduces; referee takes the
// DoubleContext first. Returns the number of arguments checked.
template <class Argument, class Ours, class Referee>
int CheckRegions(const std::vector<Region<Argument>>& regions, Ours ours, Referee referee) {
  DoubleContext context;
  const auto refereeHere = [&](auto... arguments) { return referee(context, arguments...); };
  int checked = 0;
  uint64_t seed = 1;
  for (const Region<Argument>& region : regions) {
    ArgumentSource source(seed++);
    std::vector<Argument> arguments;
    for (int i = 0; i < region.count; ++i) arguments.push_back(region.argument(source));
    EXPECT_EQ(CountDifferences(region.name, arguments, ours, refereeHere), 0) << region.name;
    checked += region.count;
  }
  return checked;
}

}  // namespace MpfrReferee
