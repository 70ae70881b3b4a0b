// evaluation.h - one line evaluated as every front end evaluates it.
//
// No variables (var(i) fails, as in the window), the engine's buffers kept
// from one line to the next, and why a line has no result worked out only
// when someone asks: the keystroke path and the quiet filter pay nothing
// for reasons they never show.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "explain_failure.h"

namespace Module1 {
struct EvaluatorState;
}

class Evaluation {
 public:
  Evaluation();
  ~Evaluation();
  Evaluation(const Evaluation&) = delete;
  Evaluation& operator=(const Evaluation&) = delete;

  // Evaluates `line` exactly as given (no trimming); true when it has a result.
  bool Evaluate(std::u16string_view line);

  // The line last evaluated, and its result as the engine returned it
  // (empty when it cannot be evaluated).
  const std::u16string& line() const { return line_; }
  const std::u16string& result() const { return result_; }

  // Why the line has no result, and where: kind None while it has one,
  // EmptyText for an empty line. Worked out on the first ask after each
  // Evaluate.
  const Module1::FailureExplanation& explanation() const;
  // Its message: one short sentence quoting the line; empty while there is a
  // result and for an empty line, which is the resting state, not a fault.
  std::u16string_view reason() const;

 private:
  std::unique_ptr<Module1::EvaluatorState> state_;
  std::u16string line_;
  std::u16string result_;
  mutable std::optional<Module1::FailureExplanation> explanation_;
};
