// builtin_functions.h - the seventeen three-letter functions, one row each.
//
// A row holds all there is to know about a function: its name, how many
// arguments it takes, how it computes its value and how it tells why it
// could not. The driver applies the rows, the explanation of a failure asks
// them, and every other list of the names (the notation reference, the
// fuzzer's dictionary, the command line's tests) is checked against them.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "evaluator_state.h"
#include "variables.h"

namespace Module1 {

struct Finding;

// What a row computes from. The evaluated arguments are
// state.arguments[0 .. argumentCount-1], the first also in currentText.
struct FunctionCall {
  EvaluatorState& state;
  double x;       // the first argument as TextToNumber reads it, for rows that read it so
  double random;  // the fraction drawn for a row that draws one, else 0
  const Variables& variables;
};

// What a row's diagnosis sees of a call that failed.
struct FunctionFailure {
  std::u16string_view name;  // quoted as the typed name
  std::span<const std::u16string> arguments;
  double x;  // as in FunctionCall; read before the diagnosis is asked
  const Variables& variables;
};

struct BuiltInFunction {
  std::u16string_view name;
  int8_t fewest;     // arguments it needs; with fewer the call fails
  int8_t most;       // arguments it reads (0: all); any beyond are evaluated and ignored
  bool readsNumber;  // x is the first argument read with TextToNumber, which must succeed
  bool drawsRandom;  // one fraction is drawn before any argument is read
  bool (*compute)(const FunctionCall& call);  // the value into state.currentText; false: fails
  Finding (*diagnose)(const FunctionFailure& failure);  // why compute failed
};

// Every row, in the order the names are documented.
std::span<const BuiltInFunction> BuiltInFunctions();

// The row named `name` (three lower-case letters); null for any other text.
const BuiltInFunction* FindBuiltInFunction(std::u16string_view name);

inline bool IsFunctionName(std::u16string_view name) { return FindBuiltInFunction(name) != nullptr; }

// Computes the function `name` of state.arguments (already evaluated value
// texts; currentText holds the first) into state.currentText. False for a
// name that is no row's, too few arguments or a failing computation. "rnd"
// takes its fraction from `RandomFraction`: the process-wide sequence, or
// for an explanation a fixed value, so that explaining draws nothing.
template <double (*RandomFraction)()>
bool ApplyBuiltInFunction(EvaluatorState& state, std::u16string_view name,
                          const Variables& variables);

// log to the base 1 gives infinity (or no number for log(1,1)), which
// fails only where it is used; the explanation says why there.
bool IsLogarithmToTheBaseOne(std::u16string_view name, std::span<const std::u16string> arguments);
Finding LogarithmToTheBaseOne();

// Why fac gave no value: its argument was outside 0 to kLargestFactorial.
// Also said when fac's empty value fails only later, where it is used.
Finding FactorialOutOfRange();

}  // namespace Module1
