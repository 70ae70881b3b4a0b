// evaluation.cpp - the engine call every front end shares.
#include "evaluation.h"

#include "evaluate_expression.h"
#include "evaluator_state.h"
#include "session_limits.h"

// Runs each line through the engine with one state object kept for this Evaluation's life, storing
// the line and its result; explanation() works out why a line failed only when asked, and caches
// it until the next Evaluate.
Evaluation::Evaluation() : state_(std::make_unique<Module1::EvaluatorState>()) {}
Evaluation::~Evaluation() = default;

bool Evaluation::Evaluate(std::u16string_view line) {
  line_.assign(line);
  // Clearing the cache here makes the next explanation() or reason() describe this line, not the
  // previous one.
  explanation_.reset();
  Module1::EvaluateExpressionInto(*state_, line_, result_);
  return !result_.empty();
}

const Module1::FailureExplanation& Evaluation::explanation() const {
  if (!explanation_) {
    if (result_.empty()) {
      explanation_ = Module1::ExplainFailure(line_, {}, Limits::kLongestLine);
    } else {
      explanation_.emplace();  // kind None: nothing to explain
    }
  }
  return *explanation_;
}

std::u16string_view Evaluation::reason() const {
  const Module1::FailureExplanation& why = explanation();
  if (why.kind == Module1::FailureKind::EmptyText) return {};
  return why.message;
}
