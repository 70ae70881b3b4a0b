// calculator.h - one expression in UTF-8 to its result in UTF-8.
//
// Evaluates exactly as the window does, through the session's Evaluation:
// no variables, the engine's buffers kept from one call to the next, and
// the reason for a failure worked out only when a message asks for it, so
// that --quiet pays nothing for reasons it never prints.
#pragma once

#include <string>
#include <string_view>

#include "evaluation.h"
#include "session_limits.h"

namespace PelmorCli {

enum class Outcome { Value, CannotEvaluate, TooLong };

class Calculator {
 public:
  // `pasted`: each expression is text from elsewhere, read into the
  // notation first (ReadOutsideText) as the windows read a paste.
  explicit Calculator(bool pasted = false) : pasted_(pasted) {}

  // Leaves the result, or "", in `result`.
  Outcome Evaluate(std::string_view expression, std::string& result);

  // The last expression as the engine saw it (with --pasted, as rewritten),
  // for a message: invalid UTF-8
  // shown as U+FFFD and control characters as JSON escapes, on one line.
  std::string PrintableExpression() const;

  // True when the last expression had nothing in it but spaces: its
  // message names no text, there being none to quote.
  bool LastWasEmpty() const;

  // Why the last expression could not be evaluated and where, printable
  // like the expression. Asked only after a failure.
  std::string PrintableReason() const;

 private:
  bool pasted_;
  Evaluation evaluation_;
  std::u16string expression_;
};

}  // namespace PelmorCli
