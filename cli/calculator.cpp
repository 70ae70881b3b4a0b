// calculator.cpp - conversion around the engine call.
#include "calculator.h"

#include <cstdio>

#include "evaluate_expression.h"
#include "explain_failure.h"
#include "utf_convert.h"

namespace PelmorCli {

Outcome Calculator::Evaluate(std::string_view expression, std::string& result) {
  result.clear();
  expression_.clear();
  AppendUtf16(expression, expression_);
  if (expression_.size() > Module1::kLongestExpression) return Outcome::TooLong;
  Module1::EvaluateExpressionInto(state_, expression_, variables_, 0, false, value_);
  if (value_.empty()) return Outcome::CannotEvaluate;
  AppendUtf8(value_, result);
  return Outcome::Value;
}

namespace {

std::string Printable(std::u16string_view utf16) {
  std::string text;
  AppendUtf8(utf16, text);
  std::string printable;
  printable.reserve(text.size());
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) {
      // The form --json reads, so the expression can be passed back exactly.
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", byte);
      printable.append(escape);
    } else {
      printable.push_back(c);
    }
  }
  return printable;
}

}  // namespace

std::string Calculator::PrintableExpression() const { return Printable(expression_); }

std::string Calculator::PrintableReason() const {
  return Printable(Module1::ExplainFailure(expression_, variables_, 0, false).message);
}

}  // namespace PelmorCli
