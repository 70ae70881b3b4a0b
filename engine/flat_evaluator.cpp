// flat_evaluator.cpp - applies operators one occurrence at a time.
//
// The evaluator works on the text itself. For each code from Pow (0) to Eqv
// (21), in that order, it takes the first occurrence, finds the operand texts
// on its sides by scanning for the neighbouring operator characters, reads
// them with ReadOperand, and writes the result's text in place of operator
// and operands; then it searches that code again from the start. So every
// intermediate value passes through its 15-digit number text and the same
// canonical-form check as a typed number.
#include "flat_evaluator.h"

#include "expression_encoding.h"
#include "operand_reader.h"
#include "operator_code.h"
#include "operator_semantics.h"

namespace Module1 {
namespace {

enum class Application { Applied, OperandFailure, Failed };

int32_t FindCode(const std::u16string& text, char16_t code, int32_t start) {
  if (start < 1) start = 1;
  const size_t at = text.find(code, static_cast<size_t>(start - 1));
  return at == std::u16string::npos ? 0 : static_cast<int32_t>(at + 1);
}

char16_t At(const std::u16string& text, int32_t position) {
  return text[static_cast<size_t>(position - 1)];
}

// The right operand runs up to the next operator character; a Minus directly
// after the operator is the operand's sign.
void ScanRight(EvaluatorState& s) {
  int32_t j = s.operatorPosition + 1;
  while (j <= s.currentLength) {
    const char16_t c = At(s.currentText, j);
    if (!IsOperatorChar(c) || (c == Minus && j == s.operatorPosition + 1)) {
      ++j;
    } else {
      break;
    }
  }
  s.rightBoundary = j;
}

// The left operand runs back to the previous operator character. A Minus
// there is the operand's sign when nothing readable stands before it (start
// of text or another operator), except for Pow: a base never takes a sign
// from its left, so -2^2 is -4.
void ScanLeft(EvaluatorState& s) {
  s.leftBoundary = 0;
  for (int32_t k = s.operatorPosition - 1; k >= 1; --k) {
    const char16_t c = At(s.currentText, k);
    if (!IsOperatorChar(c)) continue;
    if (c != Minus || s.operatorCode == Pow) {
      s.leftBoundary = k;
    } else if (k == 1 || IsOperatorChar(At(s.currentText, k - 1))) {
      s.leftBoundary = k - 1;
    } else {
      s.leftBoundary = k;
    }
    return;
  }
}

std::u16string_view Slice(const std::u16string& text, int32_t from, int32_t to) {
  if (to < from) return {};
  return std::u16string_view(text).substr(static_cast<size_t>(from - 1),
                                           static_cast<size_t>(to - from + 1));
}

// currentText <- its first leftBoundary characters, the result, and the rest
// from rightBoundary on.
void Splice(EvaluatorState& s) {
  const size_t from = static_cast<size_t>(s.leftBoundary);
  const size_t to = static_cast<size_t>(s.rightBoundary - 1);
  s.currentText.replace(from, to - from, s.leftOperand);
}

Application ApplyPrefix(EvaluatorState& s) {
  const std::u16string_view operand = Slice(s.currentText, s.operatorPosition + 1, s.rightBoundary - 1);
  if (operand.empty()) return Application::Failed;
  const Runtime::Checked<bool> read = ReadOperand(operand, s.leftOperand);
  if (!read || !*read) return Application::Failed;
  std::u16string result;
  if (!ComputeOperation(static_cast<char16_t>(s.operatorCode), {}, s.leftOperand, result))
    return Application::Failed;
  s.leftOperand.swap(result);
  NormalizeSigns(s.leftOperand);
  // Nothing on the left belongs to a prefix operator: the result is joined to it.
  s.leftBoundary = s.operatorPosition - 1;
  Splice(s);
  return Application::Applied;
}

Application ApplyInfix(EvaluatorState& s) {
  ScanLeft(s);
  const std::u16string_view left = Slice(s.currentText, s.leftBoundary + 1, s.operatorPosition - 1);
  const std::u16string_view right = Slice(s.currentText, s.operatorPosition + 1, s.rightBoundary - 1);
  if (left.empty() || right.empty()) return Application::OperandFailure;
  Runtime::Checked<bool> read = ReadOperand(left, s.leftOperand);
  if (!read) return Application::Failed;
  if (!*read) return Application::OperandFailure;
  read = ReadOperand(right, s.rightOperand);
  if (!read) return Application::Failed;
  if (!*read) return Application::OperandFailure;
  std::u16string result;
  if (!ComputeOperation(static_cast<char16_t>(s.operatorCode), s.leftOperand, s.rightOperand, result))
    return Application::Failed;
  s.leftOperand.swap(result);
  NormalizeSigns(s.leftOperand);
  Splice(s);
  return Application::Applied;
}

}  // namespace

void EvaluateFlat(EvaluatorState& s) {
  s.succeeded = false;
  s.currentLength = static_cast<int32_t>(s.currentText.size());
  bool tookWholeText = false;
  for (s.operatorCode = Pow; s.operatorCode <= kLastOperator && !tookWholeText; ++s.operatorCode) {
    const char16_t code = static_cast<char16_t>(s.operatorCode);
    s.operatorPosition = FindCode(s.currentText, code, 1);
    while (s.operatorPosition != 0) {
      ScanRight(s);
      const Application outcome = IsPrefixOperator(code) ? ApplyPrefix(s) : ApplyInfix(s);
      if (outcome == Application::Failed) return;
      if (outcome == Application::OperandFailure) {
        // A Minus with nothing readable beside it is a sign: try the next one.
        if (code != Minus) return;
        s.operatorPosition = FindCode(s.currentText, Minus, s.operatorPosition + 1);
        continue;
      }
      if (s.leftBoundary == 0 && s.rightBoundary == s.currentLength + 1) {
        tookWholeText = true;  // the operation consumed the whole text
        break;
      }
      s.currentLength = static_cast<int32_t>(s.currentText.size());
      s.operatorPosition = FindCode(s.currentText, code, 1);
    }
  }
  // The final check: the remaining text must itself be one readable operand.
  const Runtime::Checked<bool> read = ReadOperand(s.currentText, s.currentText);
  s.succeeded = read && *read;
}

}  // namespace Module1
