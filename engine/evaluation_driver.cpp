// evaluation_driver.cpp - placeholder until the driver lands.
#include "evaluate_expression.h"
#include "evaluator_state.h"

namespace Module1 {

std::u16string EvaluateExpression(EvaluatorState&, std::u16string_view,
                                  std::span<const std::u16string>, int32_t, bool) {
  return {};
}

std::u16string EvaluateExpression(std::u16string_view expression,
                                  std::span<const std::u16string> variables,
                                  int32_t variableCount, bool emptyVariableAsZero) {
  EvaluatorState state;
  return EvaluateExpression(state, expression, variables, variableCount, emptyVariableAsZero);
}

}  // namespace Module1
