// evaluation_driver.cpp - EvaluateExpression, the engine's outer loop.
//
// After encoding, the driver removes the parentheses from the inside out,
// one group per pass: it takes the last "(" and the first ")" after it,
// evaluates the group's comma-separated arguments from the last to the
// first, applies the function named before the group, raises the value to
// the powers written right after it, and splices the value back in place of
// the group. With no parenthesis left, the flat evaluator takes the rest.
#include "evaluate_expression.h"

#include "builtin_functions.h"
#include "evaluator_state.h"
#include "expression_encoding.h"
#include "flat_evaluator.h"
#include "math_ops.h"
#include "number_text.h"
#include "operand_reader.h"
#include "operator_code.h"

namespace Module1 {
namespace {

char16_t At(const std::u16string& text, int32_t position) {
  return text[static_cast<size_t>(position - 1)];
}

int32_t Position(size_t index) {
  return index == std::u16string::npos ? 0 : static_cast<int32_t>(index + 1);
}

// Evaluates every argument of the group, from the last to the first. Empty
// arguments at the end are dropped; an empty one before a value fails.
bool EvaluateArguments(EvaluatorState& s) {
  for (s.argumentIndex = s.argumentCount - 1; s.argumentIndex >= 0; --s.argumentIndex) {
    std::u16string& argument = s.arguments[static_cast<size_t>(s.argumentIndex)];
    if (argument.empty()) {
      if (s.argumentIndex != s.argumentCount - 1) return false;
      --s.argumentCount;
      continue;
    }
    s.currentText.swap(argument);
    EvaluateFlat(s);
    if (!s.succeeded) return false;
    argument.swap(s.currentText);
  }
  return s.argumentCount > 0;
}

// The character before "(" names a function unless it is an operator, a
// "(" or a "," (an argument that is itself a group). A name is always the
// three characters before the "(".
bool ApplyFunctionName(EvaluatorState& s, const std::u16string& text,
                       std::span<const std::u16string> variables, int32_t variableCount,
                       bool emptyVariableAsZero) {
  if (s.groupStart == 1) return true;
  s.scratch = At(text, s.groupStart - 1);
  if (IsOperatorChar(static_cast<char16_t>(s.scratch)) || s.scratch == u'(' || s.scratch == u',')
    return true;
  if (s.groupStart <= 3) return false;
  const std::u16string_view name =
      std::u16string_view(text).substr(static_cast<size_t>(s.groupStart - 4), 3);
  if (!ApplyBuiltInFunction(s, name, variables, variableCount, emptyVariableAsZero)) return false;
  s.groupStart -= 3;
  return true;
}

// Powers written directly after the group: "(2)^3^2" is (2^3)^2. When the
// group is itself an exponent ("2^(3)^2"), its powers multiply it instead,
// since 2^(3^2) read left to right is 2^(3*2) in this notation.
bool ApplyPowersAfterGroup(EvaluatorState& s, const std::u16string& text) {
  ++s.groupEnd;
  while (s.groupEnd < s.textLength && At(text, s.groupEnd) == Pow) {
    s.operatorPosition = s.groupEnd;
    s.groupIsExponent = s.groupStart > 1 && At(text, s.groupStart - 1) == Pow;
    for (;;) {
      if (s.groupEnd == s.textLength) {
        s.groupEnd = s.textLength + 1;
        break;
      }
      ++s.groupEnd;
      const char16_t c = At(text, s.groupEnd);
      const bool belongs = (!IsOperatorChar(c) && c != u')' && c != u',') ||
                           (c == Minus && s.groupEnd == s.operatorPosition + 1);
      if (!belongs) break;
    }
    const std::u16string_view exponent = std::u16string_view(text).substr(
        static_cast<size_t>(s.operatorPosition), static_cast<size_t>(s.groupEnd - s.operatorPosition - 1));
    const Runtime::Checked<bool> read = ReadOperand(exponent, s.rightOperand);
    if (!read || !*read) return false;
    const Runtime::Checked<double> value = Runtime::TextToNumber(s.currentText);
    const Runtime::Checked<double> power = Runtime::TextToNumber(s.rightOperand);
    if (!value || !power) return false;
    if (s.groupIsExponent) {
      Runtime::NumberToTextIn(*value * *power, s.currentText);
    } else {
      const Runtime::Checked<double> raised = Runtime::Power(*value, *power);
      if (!raised) return false;
      Runtime::NumberToTextIn(*raised, s.currentText);
    }
  }
  return true;
}

// One pass over the innermost group. Returns false when the evaluation fails.
bool EvaluateInnermostGroup(EvaluatorState& s, std::u16string& text,
                            std::span<const std::u16string> variables, int32_t variableCount,
                            bool emptyVariableAsZero) {
  const std::u16string_view inner = std::u16string_view(text).substr(
      static_cast<size_t>(s.groupStart), static_cast<size_t>(s.groupEnd - s.groupStart - 1));
  Runtime::SplitTextInto(inner, u",", s.arguments);
  s.argumentCount = static_cast<int32_t>(s.arguments.size());
  if (!EvaluateArguments(s)) return false;

  // A group has the value of its first argument; the others matter to functions.
  s.currentText = s.arguments[0];
  if (!ApplyFunctionName(s, text, variables, variableCount, emptyVariableAsZero)) return false;
  if (!ApplyPowersAfterGroup(s, text)) return false;

  NormalizeSigns(s.currentText);
  const size_t from = static_cast<size_t>(s.groupStart - 1);
  const size_t to = static_cast<size_t>(s.groupEnd - 1);
  text.replace(from, (to < text.size() ? to : text.size()) - from, s.currentText);
  return true;
}

}  // namespace

std::u16string EvaluateExpression(EvaluatorState& s, std::u16string_view expression,
                                  std::span<const std::u16string> variables,
                                  int32_t variableCount, bool emptyVariableAsZero) {
  std::u16string& text = s.workingText;
  EncodeExpressionInto(expression, text);
  NormalizeSigns(text);

  for (;;) {
    s.textLength = static_cast<int32_t>(text.size());
    s.groupStart = Position(text.rfind(u'('));
    s.groupEnd = Position(text.find(u')', static_cast<size_t>(s.groupStart)));
    if (s.groupStart == 0 && s.groupEnd == 0) break;
    if (s.groupStart == 0 || s.groupEnd == 0) return {};
    if (!EvaluateInnermostGroup(s, text, variables, variableCount, emptyVariableAsZero)) return {};
  }

  s.currentText = text;
  EvaluateFlat(s);
  if (!s.succeeded) return {};
  return DecodeResult(s.currentText);
}

std::u16string EvaluateExpression(std::u16string_view expression,
                                  std::span<const std::u16string> variables,
                                  int32_t variableCount, bool emptyVariableAsZero) {
  EvaluatorState state;
  return EvaluateExpression(state, expression, variables, variableCount, emptyVariableAsZero);
}

}  // namespace Module1
