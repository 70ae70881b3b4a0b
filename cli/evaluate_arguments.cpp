// evaluate_arguments.cpp - one result line per expression argument.
#include <string>

#include "calculator.h"
#include "expression_limit.h"
#include "modes.h"
#include "output.h"
#include "stream_io.h"

namespace PelmorCli {

int EvaluateArguments(const Options& options) {
  Output out(kStandardOutput);
  Calculator calculator;
  std::string result;
  int status = kExitAllEvaluated;
  size_t number = 0;
  for (const std::string_view expression : options.expressions) {
    ++number;
    const Outcome outcome = calculator.Evaluate(expression, result);
    if (outcome != Outcome::Value) status = kExitSomeNotEvaluated;
    result.push_back('\n');
    out.Write(result);
    if (outcome == Outcome::TooLong) {
      Diagnose(out, "expression " + std::to_string(number) + " refused: longer than " +
                        std::to_string(Module1::kLongestExpression) + " characters");
    } else if (outcome == Outcome::CannotEvaluate && !options.quiet) {
      Diagnose(out, "cannot evaluate: " + calculator.PrintableExpression() + ": " +
                        calculator.PrintableReason());
    }
  }
  return FinishOutput(out, status);
}

}  // namespace PelmorCli
