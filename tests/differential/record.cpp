// record.cpp - writes the expected results of the differential check to
// the path given (corpus/differential.txt, through tools/gen-tables), from
// the expressions generated out of corpus/typical.txt.
//
// Run it only on an engine whose results are the reference: the file it
// writes is what every later build is compared with. A deliberate change of
// results (a bug fix) is recorded again with it, in the same commit.
#include <cstdio>
#include <exception>

#include "corpus_io.h"
#include "evaluate_expression.h"
#include "evaluator_state.h"
#include "expression_generator.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT\n", argv[0]);
    return 2;
  }
  try {
    const auto expressions =
        Corpus::GenerateDifferentialExpressions(
            Corpus::ReadExpressions(PELMOR_CORPUS_DIR "/typical.txt"), 8000);
    std::vector<Corpus::RecordedCase> cases;
    cases.reserve(expressions.size());
    for (const std::u16string& expression : expressions)
      cases.push_back({expression, Module1::EvaluateExpression(expression)});
    Corpus::WriteRecordedCases(
        argv[1], cases,
        "# Expected results of the differential check: escaped expression, tab, escaped result.\n"
        "# Written by tools/gen-tables (pelmor-record-differential); do not edit by hand.\n");
    std::printf("recorded %zu cases\n", cases.size());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
