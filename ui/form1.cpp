// form1.cpp - the Change handler shared by every window front end.
#include "form1.h"

#include "evaluate_expression.h"
#include "evaluator_state.h"
#include "product_info.h"

Form1::Form1() : state_(std::make_unique<Module1::EvaluatorState>()) {}
Form1::~Form1() = default;

std::u16string Form1::Text1_Change(std::u16string_view text) {
  Module1::EvaluateExpressionInto(*state_, text, windowVariables_, 0, false, lastResult_);
  if (lastResult_.empty()) return Pelmor::kBanner;
  return lastResult_;
}
