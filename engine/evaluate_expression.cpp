// evaluate_expression.cpp - EvaluateExpression, the engine's outer loop.
//
// After encoding, the driver removes the parentheses from the inside out,
// one group per pass: it takes the last "(" and the first ")" after it,
// evaluates the group's comma-separated arguments from the last to the
// first, applies the function named before the group, raises the value to
// the powers written right after it, and splices the value back in place of
// the group. With no parenthesis left, the flat evaluator takes the rest.
//
// The working text is a TwoPartText whose point stands before the group's
// "(", so that writing the value back does not move the rest of the text;
// and since nothing after a group's "(" holds a "(" any more once it is
// replaced, the next innermost group is looked for before it only.
#include "evaluate_expression.h"

#include "builtin_functions.h"
#include "evaluator_state.h"
#include "expression_encoding.h"
#include "failure_trace.h"
#include "flat_evaluator.h"
#include "math_ops.h"
#include "number_text.h"
#include "operand_reader.h"
#include "operator_code.h"
#include "text_ops.h"

namespace Module1 {
namespace {

// Evaluates every argument of the group, from the last to the first. Empty
// arguments at the end are dropped; an empty one before a value fails.
template <class Trace>
bool EvaluateArguments(EvaluatorState& s) {
  for (s.argumentIndex = s.argumentCount - 1; s.argumentIndex >= 0; --s.argumentIndex) {
    std::u16string& argument = s.arguments[static_cast<size_t>(s.argumentIndex)];
    if (argument.empty()) {
      if (s.argumentIndex != s.argumentCount - 1) return false;
      --s.argumentCount;
      continue;
    }
    s.currentText.swap(argument);
    Trace::FlatStarting(s, s.argumentIndex);
    EvaluateFlatWith<Trace>(s);
    if (!s.succeeded) return false;
    argument.swap(s.currentText);
  }
  return s.argumentCount > 0;
}

// The character before "(" names a function unless it is an operator, a
// "(" or a "," (an argument that is itself a group). A name is always the
// three characters before the "(".
template <class Trace>
bool ApplyFunctionName(EvaluatorState& s, const TwoPartText& text, const Variables& variables) {
  if (s.groupStart == 1) return true;
  const char16_t before = text.At(s.groupStart - 1);
  if (IsOperatorChar(before) || before == u'(' || before == u',') return true;
  if (s.groupStart <= 3) return false;
  const char16_t name[3] = {text.At(s.groupStart - 3), text.At(s.groupStart - 2),
                           text.At(s.groupStart - 1)};
  if (!ApplyBuiltInFunction<Trace::RandomFraction>(s, std::u16string_view(name, 3), variables))
    return false;
  s.groupStart -= 3;
  return true;
}

// Powers written directly after the group: "(2)^3^2" is (2^3)^2. When the
// group is itself an exponent ("2^(3)^2"), its powers multiply it instead,
// since 2^(3^2) read left to right is 2^(3*2) in this notation.
// "inline": it has two instantiations, and the keystroke path's should be inlined.
template <class Trace>
inline bool ApplyPowersAfterGroup(EvaluatorState& s, const TwoPartText& text) {
  ++s.groupEnd;
  while (s.groupEnd < s.textLength && text.At(s.groupEnd) == Pow) {
    s.operatorPosition = s.groupEnd;
    s.groupIsExponent = s.groupStart > 1 && text.At(s.groupStart - 1) == Pow;
    for (;;) {
      if (s.groupEnd == s.textLength) {
        s.groupEnd = s.textLength + 1;
        break;
      }
      ++s.groupEnd;
      const char16_t c = text.At(s.groupEnd);
      const bool belongs = (!IsOperatorChar(c) && c != u')' && c != u',') ||
                           (c == Minus && s.groupEnd == s.operatorPosition + 1);
      if (!belongs) break;
    }
    const std::u16string_view exponent =
        text.Slice(s.operatorPosition + 1, s.groupEnd - 1, s.rightSlice);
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
template <class Trace>
bool EvaluateInnermostGroup(EvaluatorState& s, TwoPartText& text, const Variables& variables) {
  const std::u16string_view inner = text.Slice(s.groupStart + 1, s.groupEnd - 1, s.leftSlice);
  s.argumentCount = static_cast<int32_t>(Runtime::SplitTextInto(inner, u',', s.arguments));
  Trace::GroupSplit(s);
  if (!EvaluateArguments<Trace>(s)) {
    Trace::ArgumentsFailed(s);
    return false;
  }

  // A group has the value of its first argument; the others matter to functions.
  s.currentText = s.arguments[0];
  if (!ApplyFunctionName<Trace>(s, text, variables)) {
    Trace::FunctionFailed(s);
    return false;
  }
  if (!ApplyPowersAfterGroup<Trace>(s, text)) {
    Trace::PowerFailed(s);
    return false;
  }

  NormalizeSigns(s.currentText);
  const int32_t replacedEnd = s.groupEnd - 1 < s.textLength ? s.groupEnd - 1 : s.textLength;
  Trace::GroupReplaced(s, s.groupStart, replacedEnd, s.currentText.size());
  text.Replace(s.groupStart, replacedEnd, s.currentText);
  return true;
}

bool HasParenthesis(std::u16string_view text) {
  for (char16_t c : text)
    if (c == u'(' || c == u')') return true;
  return false;
}

}  // namespace

// The whole evaluation; on success the value text is in s.currentText.
template <class Trace>
bool EvaluateWith(EvaluatorState& s, std::u16string_view expression, const Variables& variables) {
  EncodeAndNormalizeInto(expression, s.currentText);
  if (!HasParenthesis(s.currentText)) {
    // Most texts have no group: the flat evaluator takes them as they are.
    Trace::FlatStarting(s, -1);
    EvaluateFlatWith<Trace>(s);
    return s.succeeded;
  }
  TwoPartText& text = s.groupText;
  text.Assign(s.currentText);

  // No "(" stands at or after searchBefore: the groups replaced there left none.
  int32_t searchBefore = text.Length() + 1;
  for (;;) {
    s.textLength = text.Length();
    s.groupStart = text.FindLast(u'(', searchBefore);
    if (s.groupStart != 0) text.MovePointTo(s.groupStart - 1);
    s.groupEnd = text.Find(u')', s.groupStart + 1);
    if (s.groupStart == 0 && s.groupEnd == 0) break;
    if (s.groupStart == 0 || s.groupEnd == 0) {
      Trace::ParenthesesUnbalanced(s);
      return false;
    }
    if (!EvaluateInnermostGroup<Trace>(s, text, variables)) return false;
    searchBefore = s.groupStart;
  }

  text.CopyTo(s.currentText);
  Trace::FlatStarting(s, -1);
  EvaluateFlatWith<Trace>(s);
  return s.succeeded;
}

template bool EvaluateWith<ExplainTrace>(EvaluatorState&, std::u16string_view, const Variables&);

void EvaluateExpressionInto(EvaluatorState& s, std::u16string_view expression,
                            std::u16string& result, const Variables& variables) {
  if (EvaluateWith<NoTrace>(s, expression, variables)) {
    DecodeResultInto(s.currentText, result);
  } else {
    result.clear();
  }
}

std::u16string EvaluateExpression(EvaluatorState& s, std::u16string_view expression,
                                  const Variables& variables) {
  std::u16string result;
  EvaluateExpressionInto(s, expression, result, variables);
  return result;
}

std::u16string EvaluateExpression(std::u16string_view expression, const Variables& variables) {
  EvaluatorState state;
  return EvaluateExpression(state, expression, variables);
}

}  // namespace Module1
