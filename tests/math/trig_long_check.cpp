// trig_long_check.cpp - the long run of Sine, Cosine and Tangent against MPFR
// (not part of the test suite: ten million arguments take minutes). Usage:
// trig-long-check [arguments per function, default 10000000] [seed]
// Prints the count checked and the differences per function, and the slowest
// call seen, and fails when any result differs.
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>

#include "math_ops.h"
#include "mpfr_referee.h"
#include "trig_arguments.h"

namespace {

double Argument(MpfrReferee::ArgumentSource& s, long i) {
  double x = 0;
  switch (i % 6) {
    case 0: return s.AnyFinite();
    case 1: x = s.Uniform(0, 100); break;
    case 2: x = s.PositiveWithExponent(30, 1023); break;
    case 3: {
      const int bits = s.Integer(1, 53);
      x = s.Near(TrigArguments::NearestToQuarterTurns((s.Bits() >> (64 - bits)) | 1), 2);
      break;
    }
    case 4: x = s.PositiveWithExponent(-30, 29); break;
    default: x = s.PositiveWithExponent(-1074, 0); break;
  }
  return s.Coin() ? -x : x;
}

}  // namespace

int main(int argc, char** argv) {
  const long count = argc > 1 ? std::atol(argv[1]) : 10000000;
  const uint64_t seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 20261213;
  MpfrReferee::DoubleContext mpfr;
  MpfrReferee::ArgumentSource source(seed);
  struct Tally {
    const char* name;
    double (*ours)(double);
    double (MpfrReferee::DoubleContext::*referee)(double);
    long differences = 0;
    double slowestSeconds = 0, slowestArgument = 0;
  } tallies[] = {{"Sine", Runtime::Sine, &MpfrReferee::DoubleContext::Sin},
                 {"Cosine", Runtime::Cosine, &MpfrReferee::DoubleContext::Cos},
                 {"Tangent", Runtime::Tangent, &MpfrReferee::DoubleContext::Tan}};
  for (long i = 0; i < count; ++i) {
    const double x = Argument(source, i);
    for (Tally& t : tallies) {
      const auto start = std::chrono::steady_clock::now();
      const double ours = t.ours(x);
      const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      if (seconds > t.slowestSeconds) {
        t.slowestSeconds = seconds;
        t.slowestArgument = x;
      }
      const double expected = (mpfr.*t.referee)(x);
      if (!MpfrReferee::SameDouble(ours, expected) && ++t.differences <= 10)
        std::printf("%s(%a) = %a, nearest is %a\n", t.name, x, ours, expected);
    }
  }
  long total = 0;
  for (const Tally& t : tallies) {
    std::printf("%-8s %ld arguments, %ld differences from MPFR; slowest call %.1f us at %a\n", t.name, count,
                t.differences, t.slowestSeconds * 1e6, t.slowestArgument);
    total += t.differences;
  }
  return total == 0 ? 0 : 1;
}
