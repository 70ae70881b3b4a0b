// math_long_check.cpp - the long run of the six functions against MPFR (not
// part of the test suite: ten million arguments per function take minutes).
// Usage:
//   math-long-check [arguments per function, default 10000000] [seed]
// The arguments mix the tests' hard regions with arbitrary doubles. Prints
// per function the count checked, the differences and the slowest call seen;
// fails when any result differs.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

#include "correctly_rounded.h"
#include "mpfr_referee.h"
#include "trig_arguments.h"

namespace {

using MpfrReferee::ArgumentSource;

// Cycles through five kinds of argument by i % 5; case 0 can give zero, which the caller filters
// out.
double LogArgument(ArgumentSource& s, long i) {
  switch (i % 5) {
    case 0: return std::fabs(s.AnyFinite());
    // The width around 1 is 2^k places, with k drawn from 0 to 40.
    case 1: return s.Near(1.0, int64_t{1} << s.Integer(0, 40));
    case 2: return s.PositiveWithExponent(-1074, -1000);
    case 3: return s.Uniform(0.5, 2.0);
    default: return s.PositiveWithExponent(-1074, 1023);
  }
}

double AtanArgument(ArgumentSource& s, long i) {
  double x;
  switch (i % 5) {
    // Keeps the sign that AnyFinite gave it and draws no coin; every other case is signed below.
    case 0: return s.AnyFinite();
    case 1: x = s.PositiveWithExponent(-40, -20); break;
    case 2: x = s.PositiveWithExponent(40, 70); break;
    case 3: x = s.Uniform(0.0, 1.0); break;
    default: x = s.Uniform(1.0, 200.0); break;
  }
  return s.Coin() ? -x : x;
}

// Cycles through six kinds of pair by i % 6, matching the regions of the Power test.
std::pair<double, double> PowerArguments(ArgumentSource& s, long i) {
  switch (i % 6) {
    case 0: return {s.AnyFinite(), s.AnyFinite()};
    case 1: return {s.Near(1.0, int64_t{1} << s.Integer(0, 40)),
                    s.Uniform(-1.0, 1.0) * std::ldexp(1.0, s.Integer(0, 62))};
    case 2:
    case 3: {
      const double x = s.PositiveWithExponent(-1074, 1023);
      const double z = i % 6 == 2 ? s.Uniform(700.0, 710.0) : s.Uniform(-746.0, -700.0);
      // y = z / ln x aims x^y at e^z: z in [700, 710] straddles overflow, since ln of the largest
      // double is about 709.78, and [-746, -700] reaches the subnormals. For x = 1, ln x is 0, so
      // y = 1 is used instead of dividing by zero.
      return {x, x == 1 ? 1.0 : z / std::log(x)};
    }
    case 4: return {s.Uniform(0.0, 10.0), s.Uniform(-50.0, 50.0)};
    // The base is negative, so the exponent is kept whole and the result stays real.
    default: return {-s.Uniform(0.0, 10.0), double(s.Integer(-400, 400))};
  }
}

// One argument for Sine, Cosine and Tangent alike.
double TrigArgument(ArgumentSource& s, long i) {
  double x = 0;
  switch (i % 6) {
    case 0: return s.AnyFinite();
    case 1: x = s.Uniform(0, 100); break;
    case 2: x = s.PositiveWithExponent(30, 1023); break;
    case 3: {
      const int bits = s.Integer(1, 53);
      // Takes the top `bits` bits of a 64-bit draw and forces the number odd. This gives an odd k
      // of at least 1, which meets NearestToQuarterTurns' k >= 1 and stays below its 2^62 limit.
      // The argument is then moved within 2 places of k pi/2.
      x = s.Near(TrigArguments::NearestToQuarterTurns((s.Bits() >> (64 - bits)) | 1), 2);
      break;
    }
    case 4: x = s.PositiveWithExponent(-30, 29); break;
    default: x = s.PositiveWithExponent(-1074, 0); break;
  }
  return s.Coin() ? -x : x;
}

// Per function, holds the count of differences and the slowest single call with its arguments.
struct Tally {
  const char* name;
  bool binary = false;  // shows y too
  long differences = 0;
  double slowestSeconds = 0;
  double slowestX = 0, slowestY = 0;

  // The time includes the clock's own overhead. On equal times, the first call seen is kept.
  template <class F>
  double Timed(F f, double x, double y) {
    const auto start = std::chrono::steady_clock::now();
    const double result = f();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (seconds > slowestSeconds) {
      slowestSeconds = seconds;
      slowestX = x;
      slowestY = y;
    }
    return result;
  }
  std::string Arguments(double x, double y) const {
    char text[80];
    // For a unary function y is still passed, but "%a" reads only x.
    std::snprintf(text, sizeof text, binary ? "%a, %a" : "%a", x, y);
    return text;
  }
  void Compare(double ours, double expected, double x, double y) {
    // Every difference is counted, but only the first 10 are printed.
    if (!MpfrReferee::SameDouble(ours, expected) && ++differences <= 10)
      std::printf("%s(%s) = %a, nearest is %a\n", name, Arguments(x, y).c_str(), ours, expected);
  }
};

}  // namespace

int main(int argc, char** argv) {
  const long count = argc > 1 ? std::atol(argv[1]) : 10000000;
  const uint64_t seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 20261213;
  MpfrReferee::DoubleContext mpfr;
  Tally log{"NaturalLog"}, atan{"Arctangent"}, pow{"Power", true}, sin{"Sine"}, cos{"Cosine"}, tan{"Tangent"};
  // Giving each family its own seed keeps its argument sequence independent of how many values the
  // other families draw. Sine, Cosine and Tangent share one argument.
  ArgumentSource logSource(seed), atanSource(seed + 1), powSource(seed + 2), trigSource(seed + 3);
  for (long i = 0; i < count; ++i) {
    const double x = LogArgument(logSource, i);
    // Zero, and anything not finite, are skipped so that only positive finite logarithms are
    // compared.
    if (x > 0 && x < HUGE_VAL)
      log.Compare(log.Timed([&] { return PelmorMath::NaturalLog(x); }, x, 0), mpfr.Log(x), x, 0);
    const double a = AtanArgument(atanSource, i);
    atan.Compare(atan.Timed([&] { return PelmorMath::Arctangent(a); }, a, 0), mpfr.Atan(a), a, 0);
    const auto [b, e] = PowerArguments(powSource, i);
    pow.Compare(pow.Timed([&] { return PelmorMath::Power(b, e); }, b, e), mpfr.Pow(b, e), b, e);
    const double t = TrigArgument(trigSource, i);
    sin.Compare(sin.Timed([&] { return PelmorMath::Sine(t); }, t, 0), mpfr.Sin(t), t, 0);
    cos.Compare(cos.Timed([&] { return PelmorMath::Cosine(t); }, t, 0), mpfr.Cos(t), t, 0);
    tan.Compare(tan.Timed([&] { return PelmorMath::Tangent(t); }, t, 0), mpfr.Tan(t), t, 0);
  }
  long total = 0;
  for (const Tally* t : {&log, &atan, &pow, &sin, &cos, &tan}) {
    std::printf("%-10s %ld arguments, %ld differences from MPFR; slowest call %.1f us at (%s)\n", t->name,
                count, t->differences, t->slowestSeconds * 1e6, t->Arguments(t->slowestX, t->slowestY).c_str());
    total += t->differences;
  }
  // Exits with 1 when any function differed anywhere.
  return total == 0 ? 0 : 1;
}
