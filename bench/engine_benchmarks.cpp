// engine_benchmarks.cpp - time per evaluation of typical, typed and long input.
//
// Every benchmark evaluates through one EvaluatorState and one result text
// that it keeps, the way a front end evaluating on every keystroke does, and
// reports the heap allocations per evaluation as the counter "allocs".
#include "engine_benchmarks.h"

#include <benchmark/benchmark.h>

#include <cstdio>

#include "allocation_counter.h"
#include "evaluate_expression.h"
#include "evaluator_state.h"
#include "explain_failure.h"
#include "growth_shapes.h"

namespace Bench {
namespace {

// Evaluates `texts` in order once per iteration, into a kept result text.
void EvaluateAll(benchmark::State& st, const std::vector<std::u16string>& texts) {
  Module1::EvaluatorState state;
  std::u16string result;
  for (const std::u16string& text : texts)  // warm the buffers
    Module1::EvaluateExpressionInto(state, text, result);
  const uint64_t before = AllocationCount();
  for (auto _ : st) {
    for (const std::u16string& text : texts) {
      Module1::EvaluateExpressionInto(state, text, result);
      benchmark::DoNotOptimize(result.data());
    }
  }
  const double evaluations = static_cast<double>(st.iterations()) * static_cast<double>(texts.size());
  st.counters["allocs"] = static_cast<double>(AllocationCount() - before) / evaluations;
  st.counters["evals"] = static_cast<double>(texts.size());  // per iteration
}

}  // namespace

void RegisterTypicalBenchmarks(const std::vector<std::u16string>& corpus) {
  for (size_t i = 0; i < corpus.size(); ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "typical/%02zu", i);
    benchmark::RegisterBenchmark(name, [text = corpus[i]](benchmark::State& st) {
      EvaluateAll(st, {text});
      st.SetLabel(std::string(text.begin(), text.end()));
    });
  }
  benchmark::RegisterBenchmark("typical/all", [corpus](benchmark::State& st) {
    EvaluateAll(st, corpus);
  });
}

void RegisterTypingBenchmark(const std::vector<std::u16string>& corpus) {
  std::vector<std::u16string> keystrokes;
  for (const std::u16string& line : corpus)
    for (size_t n = 1; n <= line.size(); ++n) keystrokes.push_back(line.substr(0, n));
  benchmark::RegisterBenchmark("typing", [keystrokes](benchmark::State& st) {
    EvaluateAll(st, keystrokes);
  });
}

void RegisterExplainBenchmark(const std::vector<std::u16string>& corpus) {
  std::vector<std::u16string> failing;
  for (const std::u16string& line : corpus) {
    for (size_t n = 1; n <= line.size(); ++n) {
      std::u16string prefix = line.substr(0, n);
      if (Module1::EvaluateExpression(prefix).empty()) failing.push_back(std::move(prefix));
    }
  }
  benchmark::RegisterBenchmark("explain", [failing](benchmark::State& st) {
    for (auto _ : st) {
      for (const std::u16string& text : failing) {
        const Module1::FailureExplanation why = Module1::ExplainFailure(text);
        benchmark::DoNotOptimize(why.message.data());
      }
    }
    st.counters["evals"] = static_cast<double>(failing.size());  // per iteration
  });
}

void RegisterGrowthBenchmarks() {
  for (const Corpus::GrowthShape& shape : Corpus::GrowthShapes()) {
    for (size_t length : {1000u, 4000u, 16000u, 32767u}) {
      const std::string name = "growth/" + std::string(shape.name) + "/" + std::to_string(length);
      benchmark::RegisterBenchmark(name.c_str(), [text = Corpus::MakeGrowthInput(shape.name, length)](
                                                     benchmark::State& st) { EvaluateAll(st, {text}); })
          ->Unit(benchmark::kMicrosecond);
    }
  }
}

}  // namespace Bench
