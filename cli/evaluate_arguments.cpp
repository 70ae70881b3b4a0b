// evaluate_arguments.cpp - one result line per expression argument.
//
// Each argument stays one expression, so that scripts keep one line per
// argument. When some failed and all of them joined with spaces would
// evaluate, the shell most likely split one expression (pelmor-cli 5 + 3):
// a last message shows how to quote it, rather than guessing a joined
// reading that "pelmor-cli 5 -3" would make wrong.
#include <string>

#include "calculator.h"
#include "session_limits.h"
#include "modes.h"
#include "output.h"
#include "stream_io.h"

namespace PelmorCli {

namespace {

// The quotes that keep an argument whole in the usual shell of the system.
#ifdef _WIN32
constexpr char kShellQuote = '"';
#else
constexpr char kShellQuote = '\'';
#endif

// "pelmor-cli '5 + 3'" when the arguments joined evaluate; "" when not.
std::string QuotingHint(const Options& options, Calculator& calculator) {
  std::string joined, result;
  for (const std::string_view expression : options.expressions) {
    // An empty argument is a script's empty variable, not a split.
    if (expression.find_first_not_of(' ') == std::string_view::npos) return {};
    if (!joined.empty()) joined.push_back(' ');
    joined.append(expression);
  }
  if (calculator.Evaluate(joined, result) != Outcome::Value) return {};
  return "the shell split one expression into " + std::to_string(options.expressions.size()) +
         " arguments; to get " + result + ", quote it whole: pelmor-cli " + kShellQuote +
         joined + kShellQuote;
}

}  // namespace

int EvaluateArguments(const Options& options) {
  Output out(kStandardOutput);
  Calculator calculator(options.pasted);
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
                        std::to_string(Limits::kLongestLine) + " characters");
    } else if (outcome == Outcome::CannotEvaluate && !options.quiet) {
      if (calculator.LastWasEmpty()) {
        Diagnose(out, "cannot evaluate: expression " + std::to_string(number) + " is empty");
      } else {
        Diagnose(out, "cannot evaluate: " + calculator.PrintableExpression() + ": " +
                          calculator.PrintableReason());
      }
    }
  }
  if (status != kExitAllEvaluated && !options.quiet && options.expressions.size() > 1) {
    if (const std::string hint = QuotingHint(options, calculator); !hint.empty()) {
      Diagnose(out, hint);
    }
  }
  return FinishOutput(out, status);
}

}  // namespace PelmorCli
