// math_benchmarks.cpp - NaturalLog, Arctangent and Power beside glibc's log,
// atan and pow on the same arguments; the slowest arguments known; the cost
// of the 192-bit accurate paths; heap allocations per call.
//
//   pelmor-math-bench [Google Benchmark flags]
//
// Each iteration is one call, cycling through 4096 arguments of a set. The
// counter allocs_per_call counts operator new calls (allocation_counter.h).
#include <benchmark/benchmark.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

#include "accurate_kernels.h"
#include "allocation_counter.h"
#include "correctly_rounded.h"

namespace {

constexpr int kArguments = 4096;

std::vector<std::pair<double, double>> ArgumentSet(int set) {
  std::mt19937_64 random(4321 + set);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  std::vector<std::pair<double, double>> out;
  for (int i = 0; i < kArguments; ++i) {
    const double u = unit(random), v = unit(random);
    switch (set) {
      case 0: out.emplace_back(1000.0 * u, 20.0 * v - 10.0); break;  // typed numbers
      case 1: out.emplace_back(std::ldexp(1.0 + u, static_cast<int>(random() % 2046) - 1022),
                               std::ldexp(1.0 + v, static_cast<int>(random() % 20) - 10)); break;
      case 2: out.emplace_back(1.0 + (u - 0.5) * 1e-6, (v - 0.5) * 1e9); break;  // base near 1
      default: out.emplace_back(100.0 * u - 50.0, std::floor(40.0 * v - 20.0)); break;  // whole exponents
    }
  }
  return out;
}

const char* const kSetNames[] = {"typed_0_to_1000", "any_magnitude", "near_1", "whole_exponents"};

void Report(benchmark::State& state, uint64_t allocationsBefore) {
  state.counters["allocs_per_call"] = benchmark::Counter(
      static_cast<double>(Bench::AllocationCount() - allocationsBefore) / state.iterations());
  state.SetLabel(kSetNames[state.range(0)]);
}

template <double (*F)(double)>
void Unary(benchmark::State& state) {
  const auto arguments = ArgumentSet(static_cast<int>(state.range(0)));
  std::vector<double> xs;
  for (const auto& a : arguments) xs.push_back(std::fabs(a.first));
  if (state.range(1)) for (double& x : xs) x = -x + 25;  // arctangent: both signs
  const uint64_t before = Bench::AllocationCount();
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(F(xs[i]));
    i = (i + 1) & (kArguments - 1);
  }
  Report(state, before);
}

template <double (*F)(double, double)>
void Binary(benchmark::State& state) {
  auto arguments = ArgumentSet(static_cast<int>(state.range(0)));
  if (state.range(0) != 3) for (auto& a : arguments) a.first = std::fabs(a.first);
  const uint64_t before = Bench::AllocationCount();
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(F(arguments[i].first, arguments[i].second));
    i = (i + 1) & (kArguments - 1);
  }
  Report(state, before);
}

double OurLog(double x) { return PelmorMath::NaturalLog(x); }
double GlibcLog(double x) { return std::log(x); }
double OurAtan(double x) { return PelmorMath::Arctangent(x); }
double GlibcAtan(double x) { return std::atan(x); }
double OurPow(double x, double y) { return PelmorMath::Power(x, y); }
double GlibcPow(double x, double y) { return std::pow(x, y); }

BENCHMARK(Unary<OurLog>)->Name("NaturalLog/ours")->ArgsProduct({{0, 1, 2}, {0}});
BENCHMARK(Unary<GlibcLog>)->Name("NaturalLog/glibc")->ArgsProduct({{0, 1, 2}, {0}});
BENCHMARK(Unary<OurAtan>)->Name("Arctangent/ours")->ArgsProduct({{0, 1}, {1}});
BENCHMARK(Unary<GlibcAtan>)->Name("Arctangent/glibc")->ArgsProduct({{0, 1}, {1}});
BENCHMARK(Binary<OurPow>)->Name("Power/ours")->DenseRange(0, 3);
BENCHMARK(Binary<GlibcPow>)->Name("Power/glibc")->DenseRange(0, 3);

// The slowest arguments known: each found by running the fast path over
// random arguments and keeping the first it left undecided. For NaturalLog
// that leads to the second, full double-double step; for Arctangent to the
// 192-bit path; for Power the exact ties go through the dyadic check.
template <class F>
void Single(benchmark::State& state, F f) {
  const uint64_t before = Bench::AllocationCount();
  for (auto _ : state) benchmark::DoNotOptimize(f());
  state.counters["allocs_per_call"] = benchmark::Counter(
      static_cast<double>(Bench::AllocationCount() - before) / state.iterations());
}

void LogSlowest(benchmark::State& state) {
  Single(state, [x = 0x1.4d915b125f41fp+6] { return PelmorMath::NaturalLog(x); });
}
void AtanSlowest(benchmark::State& state) {
  Single(state, [x = 0x1.71dce130b3887p+6] { return PelmorMath::Arctangent(x); });
}
void PowerTie(benchmark::State& state) {
  Single(state, [] { return PelmorMath::Power(81.0, 8.5); });  // 3^34, a tie
}
BENCHMARK(LogSlowest)->Name("NaturalLog/slowest_known");
BENCHMARK(AtanSlowest)->Name("Arctangent/slowest_known");
BENCHMARK(PowerTie)->Name("Power/slowest_known_tie");

// The 192-bit accurate paths on their own, rounding included: what any
// argument left undecided by the double-double steps would cost on top of
// them (none is known for NaturalLog and Power).
void LogAccuratePath(benchmark::State& state) {
  Single(state, [] {
    return PelmorMath::Accurate::RoundToDouble(PelmorMath::Accurate::LogAccurate(0x1.4d915b125f41fp+6),
                                            PelmorMath::Accurate::kLogErrorBits);
  });
}
void PowerAccuratePath(benchmark::State& state) {
  Single(state, [] {
    const auto z = PelmorMath::Accurate::Float192(-700.5 / std::log(0x1.8p-3)) *
                   PelmorMath::Accurate::LogAccurate(0x1.8p-3);
    return PelmorMath::Accurate::RoundToDouble(PelmorMath::Accurate::ExpAccurate(z), 136);
  });
}
BENCHMARK(LogAccuratePath)->Name("NaturalLog/accurate_path");
BENCHMARK(PowerAccuratePath)->Name("Power/accurate_path");

}  // namespace

BENCHMARK_MAIN();
