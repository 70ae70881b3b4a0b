// failure_trace.h - the points where an evaluation can be watched.
//
// The flat evaluator and the driver are written once, as templates over a
// Trace. The evaluation every keystroke runs uses NoTrace, whose hooks are
// empty and vanish when inlined, so it costs nothing; an explanation runs
// the very same code with ExplainTrace, which follows where each character
// of the working text came from and notes the first step that fails.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "evaluator_state.h"
#include "math_ops.h"
#include "variables.h"

namespace Module1 {

struct NoTrace {
  // Flat evaluator: positions from..to of the flat text were replaced by
  // `length` characters; the evaluation fails at the step just taken.
  static void FlatSpliced(EvaluatorState&, int32_t, int32_t, size_t) {}
  static void FlatFailed(EvaluatorState&) {}
  static void FinalCheckFailed(EvaluatorState&) {}

  // Driver: a flat evaluation of argument `index` (-1: the whole text) is
  // about to start; the group was split; a step of the group failed; the
  // working text's positions from..to were replaced by `length` characters.
  static void FlatStarting(EvaluatorState&, int32_t) {}
  static void GroupSplit(EvaluatorState&) {}
  static void ParenthesesUnbalanced(EvaluatorState&) {}
  static void ArgumentsFailed(EvaluatorState&) {}
  static void FunctionFailed(EvaluatorState&) {}
  static void PowerFailed(EvaluatorState&) {}
  static void GroupReplaced(EvaluatorState&, int32_t, int32_t, size_t) {}

  // "rnd" draws from the process-wide sequence.
  static double RandomFraction() { return Runtime::RandomFraction(); }
};

// Defined with the explanation; valid only on an ExplainingState.
struct ExplainTrace {
  static void FlatSpliced(EvaluatorState& s, int32_t from, int32_t to, size_t length);
  static void FlatFailed(EvaluatorState& s);
  static void FinalCheckFailed(EvaluatorState& s);
  static void FlatStarting(EvaluatorState& s, int32_t index);
  static void GroupSplit(EvaluatorState& s);
  static void ParenthesesUnbalanced(EvaluatorState& s);
  static void ArgumentsFailed(EvaluatorState& s);
  static void FunctionFailed(EvaluatorState& s);
  static void PowerFailed(EvaluatorState& s);
  static void GroupReplaced(EvaluatorState& s, int32_t from, int32_t to, size_t length);
  // An explanation must not move the sequence that later "rnd" calls see.
  static double RandomFraction() { return 0.5; }
};

template <class Trace>
void EvaluateFlatWith(EvaluatorState& s);

// The driver; true when s.currentText holds the value.
template <class Trace>
bool EvaluateWith(EvaluatorState& s, std::u16string_view expression, const Variables& variables);

}  // namespace Module1
