// calculator.h - one expression in UTF-8 to its result in UTF-8.
//
// Evaluates exactly as the window does: no variables, a count of 0 and
// empty variables not read as 0, with working buffers kept from one call
// to the next.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "evaluator_state.h"
#include "expression_limit.h"

namespace PelmorCli {

enum class Outcome { Value, CannotEvaluate, TooLong };

class Calculator {
 public:
  // Leaves the result, or "", in `result`.
  Outcome Evaluate(std::string_view expression, std::string& result);

  // The last expression as the engine saw it, for a message: invalid UTF-8
  // shown as U+FFFD and control characters as JSON escapes, on one line.
  std::string PrintableExpression() const;

  // Why the last expression could not be evaluated and where, printable
  // like the expression. Asked only after a failure: it evaluates again.
  std::string PrintableReason() const;

 private:
  Module1::EvaluatorState state_;
  std::array<std::u16string, 1> variables_;  // passed with a count of 0
  std::u16string expression_;
  std::u16string value_;
};

}  // namespace PelmorCli
