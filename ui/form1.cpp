// form1.cpp - the Change handler shared by every window front end.
#include "form1.h"

#include "evaluate_expression.h"
#include "evaluator_state.h"
#include "explain_failure.h"
#include "product_info.h"

Form1::Form1() : state_(std::make_unique<Module1::EvaluatorState>()) {}
Form1::~Form1() = default;

std::u16string Form1::Text1_Change(std::u16string_view text) {
  Module1::EvaluateExpressionInto(*state_, text, windowVariables_, 0, false, lastResult_);
  failureReason_.clear();
  if (lastResult_.empty()) {
    // Asked only now that the text failed: the evaluation itself pays nothing.
    const Module1::FailureExplanation why = Module1::ExplainFailure(text, windowVariables_, 0, false);
    if (why.kind != Module1::FailureKind::EmptyText) failureReason_ = why.message;
    return Pelmor::kBanner;
  }
  return lastResult_;
}

void Form1::UseHistoryFile(HistoryFile file) {
  historyFile_ = std::move(file);
  history_.Replace(LoadHistory(historyFile_));
}

void Form1::Text1_Enter(std::u16string_view text) {
  if (text.empty()) return;
  history_.Record(text);
  // The file also brings the entries other windows and terminals added.
  std::vector<std::u16string> entries;
  if (SaveToHistory(historyFile_, text, entries)) history_.Replace(std::move(entries));
}
