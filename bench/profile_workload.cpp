// profile_workload.cpp - a fixed amount of engine work, for callgrind.
//
//   pelmor-profile-workload typical CORPUS ROUNDS   every line, ROUNDS times
//   pelmor-profile-workload typing CORPUS ROUNDS    every prefix, ROUNDS times
//   pelmor-profile-workload growth SHAPE LENGTH     one long input, once
//
// Instruction counts do not depend on what else the machine is doing, so
// bench/profile compares builds by them. Prints the number of evaluations,
// so that the counts can be divided by it.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "corpus_io.h"
#include "evaluate_expression.h"
#include "evaluator_state.h"
#include "growth_shapes.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s typical|typing CORPUS ROUNDS | growth SHAPE LENGTH\n", argv[0]);
    return 2;
  }
  try {
    const std::string mode = argv[1];
    std::vector<std::u16string> texts;
    long rounds = 1;
    if (mode == "growth") {
      texts.push_back(Corpus::MakeGrowthInput(argv[2], std::strtoul(argv[3], nullptr, 10)));
    } else {
      rounds = std::strtol(argv[3], nullptr, 10);
      for (const std::u16string& line : Corpus::ReadExpressions(argv[2])) {
        if (mode == "typing") {
          for (size_t n = 1; n <= line.size(); ++n) texts.push_back(line.substr(0, n));
        } else {
          texts.push_back(line);
        }
      }
    }
    Module1::EvaluatorState state;
    size_t evaluations = 0, nonEmpty = 0;
    for (long r = 0; r < rounds; ++r) {
      for (const std::u16string& text : texts) {
        nonEmpty += !Module1::EvaluateExpression(state, text).empty();
        ++evaluations;
      }
    }
    std::printf("%zu evaluations, %zu with a result\n", evaluations, nonEmpty);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
