// trig_referee_test.cpp - Sine, Cosine and Tangent against MPFR, bit for bit,
// over the regions where they are hard to get right; every region checks all
// three functions at each argument (over 100,000 arguments per run).
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "correctly_rounded.h"
#include "mpfr_referee.h"
#include "region_check.h"
#include "trig_arguments.h"
#include "trigonometry.h"

namespace {

using MpfrReferee::ArgumentSource;
using MpfrReferee::DoubleContext;
using MpfrReferee::HexDouble;
using MpfrReferee::SameDouble;

// Checks the three functions at every argument.
void CheckAll(const std::vector<double>& arguments) {
  // One context serves all three referee calls, which the lambda below reaches by reference.
  DoubleContext mpfr;
  // Each row pairs our function with the matching DoubleContext member; the member pointer is
  // applied to mpfr with .* to get the reference result.
  const struct {
    const char* name;
    double (*ours)(double);
    double (DoubleContext::*referee)(double);
  } functions[] = {{"Sine", PelmorMath::Sine, &DoubleContext::Sin},
                   {"Cosine", PelmorMath::Cosine, &DoubleContext::Cos},
                   {"Tangent", PelmorMath::Tangent, &DoubleContext::Tan}};
  for (const auto& f : functions) {
    // The lambda binds mpfr to this row's member pointer, so CountDifferences can take a plain
    // callable of one double.
    const int differences = MpfrReferee::CountDifferences(
        f.name, arguments, f.ours, [&](double x) { return (mpfr.*f.referee)(x); });
    EXPECT_EQ(differences, 0) << f.name << ", of " << arguments.size() << " arguments";
  }
}

// The argument list is built only when arguments is called, so each test that reads a region
// builds its list again.
struct Region {
  const char* name;
  std::function<std::vector<double>()> arguments;
};

// count arguments drawn from make, half of them negated.
std::vector<double> Drawn(uint64_t seed, int count, const std::function<double(ArgumentSource&)>& make) {
  // Each region passes its own seed.
  ArgumentSource source(seed);
  std::vector<double> out;
  for (int i = 0; i < count; ++i) {
    const double x = make(source);
    out.push_back(source.Coin() ? -x : x);
  }
  return out;
}

const Region kRegions[] = {
    {"any finite double",
     [] { return Drawn(1, 20000, [](ArgumentSource& s) { return s.AnyFinite(); }); }},
    {"huge, 2^30 to the largest double",
     [] { return Drawn(2, 20000, [](ArgumentSource& s) { return s.PositiveWithExponent(30, 1023); }); }},
    {"next to the largest double",
     [] { return Drawn(3, 2000, [](ArgumentSource& s) { return s.Near(DBL_MAX, 3000); }); }},
    {"what people type, |x| < 100",
     [] { return Drawn(4, 15000, [](ArgumentSource& s) { return s.Uniform(0, 100); }); }},
    {"whole degrees converted with 3.1415926536",
     [] {
       // Whole degrees times the rounded constant land near, but not on, multiples of pi/180; for
       // example 90 gives 90/180*3.1415926536 = 1.5707963268, close to pi/2.
       return Drawn(5, 5000, [](ArgumentSource& s) { return s.Integer(0, 1000000) / 180.0 * 3.1415926536; });
     }},
    {"nearest doubles to k pi/2, k below 2^53",
     [] {
       return Drawn(6, 20000, [](ArgumentSource& s) {
         const int bits = s.Integer(1, 53);
         // The top bits of a 64-bit draw give k below 2^bits, forced odd by the or; for example
         // bits = 3 and top bits 101 give k = 5. An odd k puts the argument by an odd multiple of
         // pi/2, where cosine is near zero and tangent is near a pole.
         const uint64_t k = (s.Bits() >> (64 - bits)) | 1;
         return s.Near(TrigArguments::NearestToQuarterTurns(k), 1);
       });
     }},
    {"huge doubles close to multiples of pi/2",
     [] {
       std::vector<double> out;
       // Exponents 0, 7, ..., 966 give 139 steps.
       for (int e = 0; e <= 971; e += 7) {
         for (const double x : TrigArguments::CloseToQuarterTurns(e)) out.push_back(x);
       }
       const double classic = std::ldexp(6381956970095103.0, 797);
       // x climbs and y descends one double per round, two values per round, until the list holds
       // at least 5000; the value itself is added after the loop.
       for (double x = classic, y = classic; out.size() < 5000; ) {
         out.push_back(x = std::nextafter(x, INFINITY));
         out.push_back(y = std::nextafter(y, 0.0));
       }
       out.push_back(classic);
       return out;
     }},
    {"tiny and subnormal",
     [] { return Drawn(7, 10000, [](ArgumentSource& s) { return s.PositiveWithExponent(-1074, -18); }); }},
    {"around 2^-27 and 2^-26, where the first term stops deciding",
     [] {
       // The coin picks which of the two powers of two to draw near.
       return Drawn(8, 4000, [](ArgumentSource& s) { return s.Near(s.Coin() ? 0x1p-27 : 0x1p-26, 2000); });
     }},
    {"results a hair from a tie",
     [] {
       std::vector<double> out;
       using TrigArguments::Function;
       for (const Function f : {Function::Sine, Function::Cosine, Function::Tangent}) {
         // Binades -27 to -16, twelve in all, for each of the three functions, and each value is
         // kept with both signs.
         for (int binade = -27; binade <= -16; ++binade) {
           for (const double x : TrigArguments::NearTies(f, binade, 12)) {
             out.push_back(x);
             out.push_back(-x);
           }
         }
       }
       return out;
     }},
};

// gtest prints the parameter by its name instead of its bytes.
void PrintTo(const Region& region, std::ostream* out) { *out << region.name; }

class TrigRegion : public ::testing::TestWithParam<Region> {};

TEST_P(TrigRegion, EqualsMpfrBitForBit) { CheckAll(GetParam().arguments()); }

INSTANTIATE_TEST_SUITE_P(Regions, TrigRegion, ::testing::ValuesIn(kRegions),
                         [](const ::testing::TestParamInfo<Region>& info) {
                           std::string name;
                           // The cast keeps isalnum defined for any char value; every character
                           // that is not a letter or digit becomes '_', so "huge, 2^30 to the
                           // largest double" names the test huge__2_30_to_the_largest_double.
                           for (const char* c = info.param.name; *c; ++c)
                             name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                           return name;
                         });

// The fast path's error bounds hold: the exact value lies within the bound of
// each approximation it makes (a bound that is too small shows here long
// before it shows as a wrongly rounded result).
TEST(TrigFastPath, ErrorBoundsHold) {
  using PelmorMath::Trig::FastApproximation;
  using PelmorMath::Trig::Function;
  std::vector<double> arguments;
  // Every fourth argument of every region is checked.
  for (const Region& region : kRegions) {
    const std::vector<double> some = region.arguments();
    for (size_t i = 0; i < some.size(); i += 4) arguments.push_back(some[i]);
  }
  mpfr_t x, exact, difference;
  // At 400 bits hi + lo is exact and the sine, cosine or tangent is far closer than any bound
  // checked against it; the list of variables ends in a null pointer.
  mpfr_inits2(400, x, exact, difference, (mpfr_ptr)0);
  int failures = 0;
  size_t checked = 0;
  for (const double argument : arguments) {
    // Only finite arguments of magnitude at least 2^-27 are checked.
    if (!std::isfinite(argument) || std::fabs(argument) < 0x1p-27) continue;
    mpfr_set_d(x, argument, MPFR_RNDN);
    for (const Function f : {Function::Sine, Function::Cosine, Function::Tangent}) {
      FastApproximation approximations[2];
      // When FastApproximations returns false, this function is skipped at this argument, and no
      // exact value is computed for it.
      if (!PelmorMath::Trig::FastApproximations(f, argument, approximations)) continue;
      if (f == Function::Sine) mpfr_sin(exact, x, MPFR_RNDN);
      if (f == Function::Cosine) mpfr_cos(exact, x, MPFR_RNDN);
      if (f == Function::Tangent) mpfr_tan(exact, x, MPFR_RNDN);
      for (const FastApproximation& a : approximations) {
        mpfr_set_d(difference, a.hi, MPFR_RNDN);
        mpfr_add_d(difference, difference, a.lo, MPFR_RNDN);  // exact at 400 bits
        mpfr_sub(difference, difference, exact, MPFR_RNDN);
        // The absolute difference is compared with the bound; failures past the tenth are still
        // counted but not reported.
        mpfr_abs(difference, difference, MPFR_RNDN);
        ++checked;
        if (mpfr_cmp_d(difference, a.error) > 0 && ++failures <= 10)
          ADD_FAILURE() << "function " << static_cast<int>(f) << " at " << HexDouble(argument)
                        << ": error " << HexDouble(mpfr_get_d(difference, MPFR_RNDU)) << " beyond the bound "
                        << HexDouble(a.error);
      }
    }
  }
  mpfr_clears(x, exact, difference, (mpfr_ptr)0);
  EXPECT_EQ(failures, 0) << "of " << checked << " approximations";
  // Guards against the sampling shrinking: the test fails unless more than 100,000 approximations
  // were checked.
  EXPECT_GT(checked, 100000u);
}

// The accurate path on its own (the fast path leaves it about one argument in
// 10,000), against MPFR on a share of every region's arguments.
TEST(TrigAccuratePath, EqualsMpfrBitForBit) {
  using PelmorMath::Trig::Function;
  DoubleContext mpfr;
  int failures = 0, checked = 0;
  for (const Region& region : kRegions) {
    const std::vector<double> some = region.arguments();
    // Every fortieth argument is taken, as its absolute value, and AccurateValue is called
    // directly.
    for (size_t i = 0; i < some.size(); i += 40) {
      const double x = std::fabs(some[i]);
      if (!std::isfinite(x) || x < 0x1p-27) continue;
      const double ours[3] = {PelmorMath::Trig::AccurateValue(Function::Sine, x),
                              PelmorMath::Trig::AccurateValue(Function::Cosine, x),
                              PelmorMath::Trig::AccurateValue(Function::Tangent, x)};
      // The order Sin, Cos, Tan matches ours, so index f names the same function in both arrays.
      const double expected[3] = {mpfr.Sin(x), mpfr.Cos(x), mpfr.Tan(x)};
      for (int f = 0; f < 3; ++f) {
        ++checked;
        if (!SameDouble(ours[f], expected[f]) && ++failures <= 10)
          ADD_FAILURE() << "function " << f << " at " << HexDouble(x) << ": " << HexDouble(ours[f])
                        << ", nearest is " << HexDouble(expected[f]);
      }
    }
  }
  EXPECT_EQ(failures, 0) << "of " << checked;
}

// The values the C standard and IEEE fix: signed zeros, NaN for infinities.
TEST(TrigSpecialValues, ZerosInfinitiesAndNaN) {
  // SameDouble is used where the sign of zero matters, since == counts -0 and 0 as equal; Cosine's
  // 1.0 has no sign to check.
  EXPECT_TRUE(SameDouble(PelmorMath::Sine(-0.0), -0.0));
  EXPECT_TRUE(SameDouble(PelmorMath::Tangent(-0.0), -0.0));
  EXPECT_TRUE(SameDouble(PelmorMath::Sine(0.0), 0.0));
  EXPECT_EQ(PelmorMath::Cosine(-0.0), 1.0);
  // Both infinities and NaN itself must give NaN from all three functions.
  for (const double x : {INFINITY, -INFINITY, NAN}) {
    EXPECT_TRUE(std::isnan(PelmorMath::Sine(x)));
    EXPECT_TRUE(std::isnan(PelmorMath::Cosine(x)));
    EXPECT_TRUE(std::isnan(PelmorMath::Tangent(x)));
  }
}

}  // namespace
