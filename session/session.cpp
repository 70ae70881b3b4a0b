// session.cpp - evaluating the line and recording it on Enter.
#include "session.h"

#include "evaluate_expression.h"
#include "evaluator_state.h"
#include "explain_failure.h"
#include "history_format.h"
#include "product_info.h"

Session::Session() : state_(std::make_unique<Module1::EvaluatorState>()) {}
Session::~Session() = default;

void Session::Evaluate(std::u16string_view line, std::span<const std::u16string> variables,
                       int32_t variableCount) {
  Module1::EvaluateExpressionInto(*state_, line, variables, variableCount, false, result_);
  reason_.clear();
  if (result_.empty()) {
    // Asked only now that the line failed: the evaluation itself pays nothing.
    const Module1::FailureExplanation why =
        Module1::ExplainFailure(line, variables, variableCount, false);
    if (why.kind != Module1::FailureKind::EmptyText) reason_ = why.message;
  }
}

std::u16string_view Session::caption() const {
  if (result_.empty()) return Pelmor::kBanner;
  return result_;
}

void Session::UseHistoryFile(HistoryFile file) {
  historyFile_ = std::move(file);
  history_.Replace(LoadHistory(historyFile_));
}

void Session::Enter(std::u16string_view line) {
  // A longer line would make the file unreadable for every program sharing it.
  if (line.empty() || line.size() > HistoryFormat::kMaxEntryLength) return;
  history_.Record(line);
  // The file also brings the entries other windows and terminals added.
  std::vector<std::u16string> entries;
  if (SaveToHistory(historyFile_, line, entries)) history_.Replace(std::move(entries));
}
