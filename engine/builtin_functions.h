// builtin_functions.h - the seventeen three-letter functions.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "evaluator_state.h"
#include "variables.h"

namespace Module1 {

// The seventeen names: the one list of them, which the explanation of a
// failure consults as well.
inline constexpr std::u16string_view kFunctionNames[] = {
    u"fix", u"rfx", u"abs", u"frc", u"fac", u"rnd", u"sgn", u"sin", u"cos",
    u"tan", u"atn", u"var", u"min", u"max", u"log", u"sqr", u"btm"};

// A three-letter name as one number, so that telling names apart is one
// comparison each (the names of literals are folded when compiling).
constexpr uint64_t NameKey(std::u16string_view name) {
  return name.size() != 3 ? 0
                          : uint64_t{name[0]} << 32 | uint64_t{name[1]} << 16 | uint64_t{name[2]};
}

// Inline: it is on every function call's path.
inline bool IsFunctionName(std::u16string_view name) {
  const uint64_t key = NameKey(name);
  for (std::u16string_view n : kFunctionNames)
    if (NameKey(n) == key) return key != 0;
  return false;
}

// Computes the function `name` of state.arguments[0 .. argumentCount-1]
// (already evaluated value texts; currentText holds the first) into
// state.currentText. False for an unknown name or a failing computation.
// "rnd" takes its fraction from `RandomFraction`: the process-wide sequence,
// or for an explanation a fixed value, so that explaining draws nothing.
template <double (*RandomFraction)()>
bool ApplyBuiltInFunction(EvaluatorState& state, std::u16string_view name,
                          const Variables& variables);

}  // namespace Module1
