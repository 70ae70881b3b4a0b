// calculator.cpp - conversion around the session's evaluation.
#include "calculator.h"

#include <cstdio>

#include "outside_text.h"
#include "utf_convert.h"

namespace PelmorCli {

Outcome Calculator::Evaluate(std::string_view expression, std::string& result) {
  result.clear();
  expression_.clear();
  AppendUtf16(expression, expression_);
  // The limit holds for what is evaluated: a rewriting may lengthen (1e5).
  if (pasted_) expression_ = ReadOutsideText(expression_);
  if (expression_.size() > Limits::kLongestLine) return Outcome::TooLong;
  if (!evaluation_.Evaluate(expression_)) return Outcome::CannotEvaluate;
  AppendUtf8(evaluation_.result(), result);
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

bool Calculator::LastWasEmpty() const {
  return evaluation_.explanation().kind == Module1::FailureKind::EmptyText;
}

std::string Calculator::PrintableReason() const {
  return Printable(evaluation_.explanation().message);
}

}  // namespace PelmorCli
