// flat_evaluator.h - applying the operators of a text without parentheses.
#pragma once

#include "evaluator_state.h"

namespace Module1 {

// Evaluates state.currentText, a working text without parentheses, in place.
// On return state.succeeded tells whether currentText now holds the single
// value, as ReadOperand hands it back ("-3", "1e+25", "&hff&").
void EvaluateFlat(EvaluatorState& state);

}  // namespace Module1
