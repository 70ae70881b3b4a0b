// evaluate_expression.h - the engine's entry point.
//
// EvaluateExpression turns an expression as typed into the text to show, or
// into the empty text when the expression cannot be evaluated. Nothing else
// ever leaves it: no exception, no message. Each call owns its working state,
// so calls on different threads do not interfere.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace Module1 {

struct EvaluatorState;

// `variables` holds the texts that "var(i)" reads, for i from 0 to
// variableCount - 1; an empty one reads as 0 when emptyVariableAsZero is set,
// otherwise it makes the evaluation fail.
std::u16string EvaluateExpression(std::u16string_view expression,
                                  std::span<const std::u16string> variables,
                                  int32_t variableCount, bool emptyVariableAsZero);

// Same, with working storage the caller keeps between calls, so that a
// front end evaluating on every keystroke reuses its buffers.
std::u16string EvaluateExpression(EvaluatorState& state, std::u16string_view expression,
                                  std::span<const std::u16string> variables,
                                  int32_t variableCount, bool emptyVariableAsZero);

// Same, writing the result text into `result` (emptied on failure). With a
// kept state and a kept result, a typical expression allocates nothing.
void EvaluateExpressionInto(EvaluatorState& state, std::u16string_view expression,
                            std::span<const std::u16string> variables, int32_t variableCount,
                            bool emptyVariableAsZero, std::u16string& result);

}  // namespace Module1
