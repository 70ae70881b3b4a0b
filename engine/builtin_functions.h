// builtin_functions.h - the seventeen three-letter functions.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "evaluator_state.h"

namespace Module1 {

// The seventeen names: the one list of them, which the explanation of a
// failure consults as well.
inline constexpr std::u16string_view kFunctionNames[] = {
    u"fix", u"rfx", u"abs", u"frc", u"fac", u"rnd", u"sgn", u"sin", u"cos",
    u"tan", u"atn", u"var", u"min", u"max", u"log", u"sqr", u"btm"};

// Inline: it is on every function call's path.
inline bool IsFunctionName(std::u16string_view name) {
  for (std::u16string_view n : kFunctionNames)
    if (n == name) return true;
  return false;
}

// Computes the function `name` of state.arguments[0 .. argumentCount-1]
// (already evaluated value texts; currentText holds the first) into
// state.currentText. False for an unknown name or a failing computation.
// "rnd" takes its fraction from `RandomFraction`: the process-wide sequence,
// or for an explanation a fixed value, so that explaining draws nothing.
template <double (*RandomFraction)()>
bool ApplyBuiltInFunction(EvaluatorState& state, std::u16string_view name,
                          std::span<const std::u16string> variables, int32_t variableCount,
                          bool emptyVariableAsZero);

}  // namespace Module1
