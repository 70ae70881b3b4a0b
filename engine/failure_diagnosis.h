// failure_diagnosis.h - what went wrong with one operand, operation or function.
//
// The explanation finds the step that failed; these routines look at the
// texts of that step and say why, in words that surround the quoted typed
// text: message = before + quote + after.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "explain_failure.h"
#include "variables.h"

namespace Module1 {

struct Finding {
  FailureKind kind = FailureKind::None;
  std::u16string before, after;
  std::u16string fix;
};

// An operand (in working-text form) that ReadOperand rejected or could not
// read. `computed`: it holds a value the engine wrote, so no typed fix
// applies. `exponentDigits`: the digits typed after "e+" when the operand
// ends in that "e" (the "+" made them a separate operand), else empty.
Finding DiagnoseOperand(std::u16string_view operand, bool computed,
                        std::u16string_view exponentDigits);

// An operator whose operands read but whose computation failed; `which`
// tells the caller which span to quote: 0 the whole operation, 1 the left
// operand, 2 the right one.
Finding DiagnoseOperation(char16_t code, std::u16string_view left, std::u16string_view right,
                          int& which);

// A power after a group that could not be computed.
Finding DiagnosePower(std::u16string_view base, std::u16string_view exponent);

// A function that failed on its evaluated arguments: too few of them, or
// what its row's diagnosis says (a name that is no row's goes to DiagnoseName).
Finding DiagnoseFunction(std::u16string_view name, std::span<const std::u16string> arguments,
                         const Variables& variables);

// What stands before "(" (`run`, working text back to the previous operator)
// when it is no function name.
Finding DiagnoseName(std::u16string_view run);

}  // namespace Module1
