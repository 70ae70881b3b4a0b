// flat_evaluator.cpp - applies operators one occurrence at a time.
//
// The evaluator works on the text itself. For each code from Pow (0) to Eqv
// (21), in that order, it takes the first occurrence, finds the operand texts
// on its sides by scanning for the neighbouring operator characters, reads
// them with ReadOperand, and writes the result's text in place of operator
// and operands; then it looks for that code again. So every intermediate
// value passes through its 15-digit number text and the same canonical-form
// check as a typed number.
//
// Looking again from the start of the text would make long expressions cost
// the square of their length, so the search resumes where the answer is
// known to be the same (see NextSearchStart), and the text is held as a
// TwoPartText, which rewrites without moving the rest of the text.
#include "flat_evaluator.h"

#include <bit>

#include "expression_encoding.h"
#include "failure_trace.h"
#include "operand_reader.h"
#include "operator_code.h"
#include "operator_semantics.h"
#include "whole_number_operation.h"

namespace Module1 {
namespace {

enum class Application { Applied, OperandFailure, Failed };

// The scans serve both instantiations of the evaluator; "inline" asks the
// compiler to inline them into the keystroke path's.

// The right operand runs up to the next operator character; a Minus directly
// after the operator is the operand's sign.
inline void ScanRight(EvaluatorState& s) {
  const TwoPartText& t = s.flatText;
  int32_t j = s.operatorPosition + 1;
  while (j <= s.currentLength) {
    const char16_t c = t.At(j);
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
inline void ScanLeft(EvaluatorState& s) {
  const TwoPartText& t = s.flatText;
  s.leftBoundary = 0;
  for (int32_t k = s.operatorPosition - 1; k >= 1; --k) {
    const char16_t c = t.At(k);
    if (!IsOperatorChar(c)) continue;
    if (c != Minus || s.operatorCode == Pow) {
      s.leftBoundary = k;
    } else if (k == 1 || IsOperatorChar(t.At(k - 1))) {
      s.leftBoundary = k - 1;
    } else {
      s.leftBoundary = k;
    }
    return;
  }
}

// The text <- its first leftBoundary characters, the result, and the rest
// from rightBoundary on.
template <class Trace>
void Splice(EvaluatorState& s) {
  Trace::FlatSpliced(s, s.leftBoundary + 1, s.rightBoundary - 1, s.leftOperand.size());
  s.flatText.Replace(s.leftBoundary + 1, s.rightBoundary - 1, s.leftOperand);
}

template <class Trace>
Application ApplyPrefix(EvaluatorState& s) {
  const std::u16string_view operand =
      s.flatText.Slice(s.operatorPosition + 1, s.rightBoundary - 1, s.rightSlice);
  if (operand.empty()) return Application::Failed;
  const Runtime::Checked<bool> read = ReadOperand(operand, s.leftOperand);
  if (!read || !*read) return Application::Failed;
  if (!ComputeOperation(static_cast<char16_t>(s.operatorCode), {}, s.leftOperand, s.resultText))
    return Application::Failed;
  s.leftOperand.swap(s.resultText);
  NormalizeSigns(s.leftOperand);
  // Nothing on the left belongs to a prefix operator: the result is joined to it.
  s.leftBoundary = s.operatorPosition - 1;
  Splice<Trace>(s);
  return Application::Applied;
}

template <class Trace>
Application ApplyInfix(EvaluatorState& s) {
  ScanLeft(s);
  const std::u16string_view left =
      s.flatText.Slice(s.leftBoundary + 1, s.operatorPosition - 1, s.leftSlice);
  const std::u16string_view right =
      s.flatText.Slice(s.operatorPosition + 1, s.rightBoundary - 1, s.rightSlice);
  if (left.empty() || right.empty()) return Application::OperandFailure;
  const char16_t code = static_cast<char16_t>(s.operatorCode);
  if (TryWholeNumberOperation(code, left, right, s.leftOperand)) {
    Splice<Trace>(s);
    return Application::Applied;
  }
  // Operands in their own short number text: their values need no value text.
  // (The right operand first: it was typed, the left is often a result.) A
  // division by zero takes the general path, whose right value text "0" is
  // how the explanation of a failure recognises it.
  if (double a, b; ReadOperandValue(right, b) && !(code == Div && b == 0) && ReadOperandValue(left, a)) {
    if (!ComputeOnValues(code, a, b, s.leftOperand)) return Application::Failed;
    NormalizeSigns(s.leftOperand);
    Splice<Trace>(s);
    return Application::Applied;
  }
  Runtime::Checked<bool> read = ReadOperand(left, s.leftOperand);
  if (!read) return Application::Failed;
  if (!*read) return Application::OperandFailure;
  read = ReadOperand(right, s.rightOperand);
  if (!read) return Application::Failed;
  if (!*read) return Application::OperandFailure;
  if (!ComputeOperation(static_cast<char16_t>(s.operatorCode), s.leftOperand, s.rightOperand,
                        s.resultText))
    return Application::Failed;
  s.leftOperand.swap(s.resultText);
  NormalizeSigns(s.leftOperand);
  Splice<Trace>(s);
  return Application::Applied;
}

// Where to look for the same code again after an application; the answer is
// the same as looking from position 1.
// - Any other code: positions 1 .. leftBoundary held no occurrence (the one
//   applied was the first), and the result holds no operator character but
//   a Minus sign, so the next occurrence lies after leftBoundary.
// - Minus: every Minus before the one applied was tried and left in place.
//   Retried now, one at q <= leftBoundary - 2 gives the same answer: the text
//   before it is unchanged, and its right operand ends at the latest at the
//   operator character at leftBoundary (a subtraction's left operand is bounded
//   by an operator character, or by a sign whose left neighbour is one), so
//   it is unchanged too. Only a Minus at leftBoundary - 1 or leftBoundary can
//   see the new result as its right operand: the search resumes there.
int32_t NextSearchStart(const EvaluatorState& s) {
  if (s.operatorCode != Minus) return s.leftBoundary + 1;
  return s.leftBoundary > 1 ? s.leftBoundary - 1 : 1;
}

// Bit c is set when code c occurs in the text. Applications bring in no code
// but Minus, so a code missing at the start is never searched for.
uint32_t CodesPresent(const std::u16string& text) {
  uint32_t present = 0;
  for (char16_t c : text)
    if (IsOperatorChar(c)) present |= 1u << c;
  return present;
}

}  // namespace

template <class Trace>
void EvaluateFlatWith(EvaluatorState& s) {
  s.succeeded = false;
  s.currentLength = static_cast<int32_t>(s.currentText.size());
  const uint32_t present = CodesPresent(s.currentText);
  if (present != 0) {
    TwoPartText& t = s.flatText;
    t.Assign(s.currentText);
    bool tookWholeText = false;
    // The codes in precedence order, lowest first; Minus always, since an
    // application may write one.
    for (uint32_t codes = present | 1u << Minus; codes != 0 && !tookWholeText; codes &= codes - 1) {
      s.operatorCode = std::countr_zero(codes);
      const char16_t code = static_cast<char16_t>(s.operatorCode);
      s.operatorPosition = t.Find(code, 1);
      while (s.operatorPosition != 0) {
        ScanRight(s);
        const Application outcome =
            IsPrefixOperator(code) ? ApplyPrefix<Trace>(s) : ApplyInfix<Trace>(s);
        if (outcome == Application::Failed) {
          Trace::FlatFailed(s);
          return;
        }
        if (outcome == Application::OperandFailure) {
          // A Minus with nothing readable beside it is a sign: try the next one.
          if (code != Minus) {
            Trace::FlatFailed(s);
            return;
          }
          s.operatorPosition = t.Find(Minus, s.operatorPosition + 1);
          continue;
        }
        if (s.leftBoundary == 0 && s.rightBoundary == s.currentLength + 1) {
          tookWholeText = true;  // the operation consumed the whole text
          break;
        }
        s.currentLength = t.Length();
        s.operatorPosition = t.Find(code, NextSearchStart(s));
      }
      t.Rewind();
    }
    t.CopyTo(s.currentText);
  }
  // The final check: the remaining text must itself be one readable operand.
  const Runtime::Checked<bool> read = ReadOperand(s.currentText, s.currentText);
  s.succeeded = read && *read;
  if (!s.succeeded) Trace::FinalCheckFailed(s);
}

void EvaluateFlat(EvaluatorState& s) { EvaluateFlatWith<NoTrace>(s); }

template void EvaluateFlatWith<NoTrace>(EvaluatorState&);
template void EvaluateFlatWith<ExplainTrace>(EvaluatorState&);

}  // namespace Module1
