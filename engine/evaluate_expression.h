// evaluate_expression.h - the engine's entry point.
//
// EvaluateExpression turns an expression as typed into the text to show, or
// into the empty text when the expression cannot be evaluated. Nothing else
// ever leaves it: no exception, no message. Each call owns its working state,
// so calls on different threads do not interfere.
#pragma once

#include <string>
#include <string_view>

#include "variables.h"

namespace Module1 {

struct EvaluatorState;

// `variables` are what "var(i)" reads; by default there are none.
std::u16string EvaluateExpression(std::u16string_view expression,
                                  const Variables& variables = {});

// Same, with working storage the caller keeps between calls, so that a
// front end evaluating on every keystroke reuses its buffers.
std::u16string EvaluateExpression(EvaluatorState& state, std::u16string_view expression,
                                  const Variables& variables = {});

// Same, writing the result text into `result` (emptied on failure). With a
// kept state and a kept result, a typical expression allocates nothing.
void EvaluateExpressionInto(EvaluatorState& state, std::u16string_view expression,
                            std::u16string& result, const Variables& variables = {});

}  // namespace Module1
