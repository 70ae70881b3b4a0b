// calculator.cpp - conversion around the engine call.
#include "calculator.h"

#include <cstdio>

#include "evaluate_expression.h"
#include "utf_convert.h"

namespace PelmorCli {

Outcome Calculator::Evaluate(std::string_view expression, std::string& result) {
  result.clear();
  expression_.clear();
  AppendUtf16(expression, expression_);
  if (expression_.size() > kMaxExpressionLength) return Outcome::TooLong;
  value_ = Module1::EvaluateExpression(state_, expression_, variables_, 0, false);
  if (value_.empty()) return Outcome::CannotEvaluate;
  AppendUtf8(value_, result);
  return Outcome::Value;
}

std::string Calculator::PrintableExpression() const {
  std::string text;
  AppendUtf8(expression_, text);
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

}  // namespace PelmorCli
