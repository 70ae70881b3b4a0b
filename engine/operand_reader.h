// operand_reader.h - deciding whether a piece of working text is a number.
//
// An operand is accepted only in canonical form: converted to a number and
// written back, it must give the very same text ("1.5" yes, "1.50" no, "1e20"
// yes, "1e5" no). Besides plain numbers it knows a "%" suffix, "pi", and the
// forms "&h" + hexadecimal digits and "&o" + octal digits.
#pragma once

#include <string>
#include <string_view>

#include "evaluation_failure.h"

namespace Module1 {

// true: readable, and valueText holds its value text; false: not readable,
// valueText untouched; EvaluationFailure: a "&h"/"&o" form that cannot be
// read at all, which ends the whole evaluation. `operand` may view valueText.
Runtime::Checked<bool> ReadOperand(std::u16string_view operand, std::u16string& valueText);

// The common cases, without a value text: true when `operand` is a plain
// decimal in its own short number text (Runtime::IsShortNumberText; its sign
// the Minus code), or a "&h" / "&o" form in the digits the calculator writes
// (lower case, no leading zero), both of which
// ReadOperand accepts; `value` is then what every operator's conversion reads
// from the value text. False says nothing: ask ReadOperand.
bool ReadOperandValue(std::u16string_view operand, double& value);

}  // namespace Module1
