// explain_failure.h - why an expression cannot be evaluated, and where.
//
// EvaluateExpression answers only with a value or the empty text, which
// is all the keystroke path needs. When a front end wants to tell the user
// why a text failed, it asks ExplainFailure: it runs the same evaluation
// again with a trace that follows each character of the working text back
// to the typed text, stops at the first step that fails, and describes it.
// It never changes a result: the caller's state is not touched, and "rnd"
// does not draw from the sequence that later evaluations see.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <limits>
#include "variables.h"

namespace Module1 {

enum class FailureKind {
  None,                // the text evaluates
  EmptyText,           // nothing (or only spaces) typed
  TooLong,             // longer than the limit
  NotCanonical,        // a number not written as the calculator writes it; `fix` holds its form
  NotANumber,          // an operand that is no number at all
  MissingOperand,      // an operator, argument or group with nothing where a value belongs
  MissingParenthesis,  // a "(" without its ")"
  ExtraParenthesis,    // a ")" without a "("
  UnknownFunction,     // what stands before "(" is not one of the three-letter names
  OutOfDomain,         // a function's argument outside what it accepts
  TooLarge,            // a value beyond the largest number
  NotReal,             // a value that is not a real number
  BeyondThirtyTwoBits, // a hexadecimal or octal value, or an operand of a 32-bit operator, too wide
  DivisionByZero,      // "/", "\" or "mod" by zero, or 0 to a negative power
};

struct FailureExplanation {
  FailureKind kind = FailureKind::None;
  std::u16string text;    // the offending part exactly as typed; empty when it has no place
  int32_t position = 0;   // its first UTF-16 unit in the typed text, 1-based; 0 when none
  int32_t length = 0;     // its length in UTF-16 units
  std::u16string fix;     // what to type instead, when that is certain; else empty
  std::u16string message; // one short sentence quoting the typed text; empty for None
};

// Explains the first failure of EvaluateExpression with the same arguments;
// kind None when it evaluates. A text longer than `longest` (the front
// ends' limit, which the engine does not have) is TooLong without being
// evaluated.
FailureExplanation ExplainFailure(std::u16string_view expression,
                                  const Variables& variables = {},
                                  size_t longest = std::numeric_limits<size_t>::max());

}  // namespace Module1
