// trig_benchmarks.cpp - Sine, Cosine and Tangent beside glibc's sin, cos and
// tan on the same arguments, the slowest arguments known (those that need
// the accurate path), and a maximal text of sines of a huge argument.
//
//   pelmor-trig-bench [Google Benchmark flags]
//
// Each iteration is one call, cycling through 4096 arguments of a set.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "allocation_counter.h"
#include "evaluate_expression.h"
#include "correctly_rounded.h"

namespace {

constexpr int kArguments = 4096;

std::vector<double> ArgumentSet(int set) {
  std::mt19937_64 random(1234 + set);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  std::vector<double> out;
  for (int i = 0; i < kArguments; ++i) {
    const double u = unit(random), sign = (random() & 1) ? -1.0 : 1.0;
    switch (set) {
      case 0: out.push_back(sign * 100.0 * u); break;                                // typed: |x| < 100
      case 1: out.push_back(std::floor(720.0 * u) / 180.0 * 3.1415926536); break;     // whole degrees
      case 2: out.push_back(sign * 1e6 * u); break;                                  // |x| < 1e6
      default: out.push_back(sign * std::ldexp(1.0 + u, static_cast<int>(random() % 1024))); break;  // 1 to 2^1024
    }
  }
  return out;
}

const char* const kSetNames[] = {"typed_below_100", "whole_degrees", "below_1e6", "huge_1_to_1e308"};

void AllocationsPerIteration(benchmark::State& state, uint64_t before) {
  state.counters["allocs_per_call"] =
      benchmark::Counter(static_cast<double>(Bench::AllocationCount() - before) / state.iterations());
}

template <double (*F)(double)>
void Calls(benchmark::State& state) {
  const std::vector<double> arguments = ArgumentSet(static_cast<int>(state.range(0)));
  const uint64_t before = Bench::AllocationCount();
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(F(arguments[i]));
    i = (i + 1) & (kArguments - 1);
  }
  AllocationsPerIteration(state, before);
  state.SetLabel(kSetNames[state.range(0)]);
}

double GlibcSin(double x) { return std::sin(x); }
double GlibcCos(double x) { return std::cos(x); }
double GlibcTan(double x) { return std::tan(x); }

BENCHMARK(Calls<PelmorMath::Sine>)->Name("Sine/ours")->DenseRange(0, 3);
BENCHMARK(Calls<GlibcSin>)->Name("Sine/glibc")->DenseRange(0, 3);
BENCHMARK(Calls<PelmorMath::Cosine>)->Name("Cosine/ours")->DenseRange(0, 3);
BENCHMARK(Calls<GlibcCos>)->Name("Cosine/glibc")->DenseRange(0, 3);
BENCHMARK(Calls<PelmorMath::Tangent>)->Name("Tangent/ours")->DenseRange(0, 3);
BENCHMARK(Calls<GlibcTan>)->Name("Tangent/glibc")->DenseRange(0, 3);

// The slowest arguments we know: their values lie so near a tie between two
// doubles that the fast path cannot decide, and the reduced argument is
// large, so the accurate path's series is long. Found by running the fast
// path over four million random arguments per function and timing those it
// left undecided (about one in 10,000).
template <double (*F)(double)>
void Slowest(benchmark::State& state) {
  const double x = std::bit_cast<double>(static_cast<uint64_t>(state.range(0)));
  const uint64_t before = Bench::AllocationCount();
  for (auto _ : state) benchmark::DoNotOptimize(F(x));
  AllocationsPerIteration(state, before);
}
BENCHMARK(Slowest<PelmorMath::Sine>)->Name("Sine/slowest_known")->Arg(std::bit_cast<int64_t>(0x1.624316ff7507p+17));
BENCHMARK(Slowest<PelmorMath::Cosine>)->Name("Cosine/slowest_known")->Arg(std::bit_cast<int64_t>(0x1.c708d59e4c75dp+18));
BENCHMARK(Slowest<PelmorMath::Tangent>)->Name("Tangent/slowest_known")->Arg(std::bit_cast<int64_t>(0x1.90b7d8b24ecc7p-1));
// The double closest to a multiple of pi/2: the reduction at its hardest.
BENCHMARK(Slowest<PelmorMath::Tangent>)->Name("Tangent/closest_to_quarter_turns")
    ->Arg(std::bit_cast<int64_t>(0x1.6ac5b262ca1ffp+849));

// The longest text the window takes, filled with "sin(1e300)+": cut at
// 32,767 characters as typed (it ends inside a group and fails), and the
// whole expression of 2,978 sines just below that length.
void LongSineText(benchmark::State& state) {
  std::u16string text;
  while (text.size() < 32767) text += u"sin(1e300)+";
  if (state.range(0) == 0) {
    text.resize(32767);
  } else {
    text.resize(32758);
    text.pop_back();  // the last "+"
  }
  for (auto _ : state) benchmark::DoNotOptimize(Module1::EvaluateExpression(text));
  state.SetLabel(state.range(0) == 0 ? "cut at 32,767" : "2,978 sines");
}
BENCHMARK(LongSineText)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
