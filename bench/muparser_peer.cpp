// muparser_peer.cpp - SetExpr + Eval of muparser against EvaluateExpression.
//
// Each side gets the text in its own character type, prepared beforehand,
// and parses it anew for every evaluation, since our engine keeps nothing
// from one text to the next either. Only lines where both give the same
// value take part; the others read differently (muparser's "^" groups to the
// right, "/" and "*" share a level there, "%" and "&h" mean nothing to it).
#include "muparser_peer.h"

#include <benchmark/benchmark.h>
#include <muParser.h>

#include "evaluate_expression.h"
#include "evaluator_state.h"
#include "number_text.h"

namespace Bench {
namespace {

std::string Narrow(const std::u16string& text) { return std::string(text.begin(), text.end()); }

}  // namespace

std::vector<std::u16string> SharedArithmeticSubset(const std::vector<std::u16string>& corpus) {
  std::vector<std::u16string> shared;
  mu::Parser parser;
  for (const std::u16string& line : corpus) {
    const std::u16string ours = Module1::EvaluateExpression(line);
    if (ours.empty()) continue;
    try {
      parser.SetExpr(Narrow(line));
      if (Runtime::NumberToText(parser.Eval()) == ours) shared.push_back(line);
    } catch (const mu::Parser::exception_type&) {
      // muparser cannot read it: not shared.
    }
  }
  return shared;
}

void RegisterPeerBenchmarks(const std::vector<std::u16string>& corpus) {
  const std::vector<std::u16string> shared = SharedArithmeticSubset(corpus);
  if (shared.empty()) return;

  benchmark::RegisterBenchmark("peer/pelmor", [shared](benchmark::State& st) {
    Module1::EvaluatorState state;
    std::u16string result;
    for (auto _ : st) {
      for (const std::u16string& text : shared) {
        Module1::EvaluateExpressionInto(state, text, result);
        benchmark::DoNotOptimize(result.data());
      }
    }
    st.counters["evals"] = static_cast<double>(shared.size());
  });

  std::vector<std::string> narrow;
  for (const std::u16string& text : shared) narrow.push_back(Narrow(text));
  benchmark::RegisterBenchmark("peer/muparser", [narrow](benchmark::State& st) {
    mu::Parser parser;
    for (auto _ : st) {
      for (const std::string& text : narrow) {
        parser.SetExpr(text);
        benchmark::DoNotOptimize(parser.Eval());
      }
    }
    st.counters["evals"] = static_cast<double>(narrow.size());
  });
}

}  // namespace Bench
