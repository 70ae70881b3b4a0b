// operator_semantics.h - what each operator computes from its value texts.
#pragma once

#include <string>
#include <string_view>

#include "evaluation_failure.h"

namespace Module1 {

// Computes `code` (0..21) from the operands' value texts into `result`, as a
// number text (not yet in working-text form). For the prefix operators only
// `right` is used. Fails where a conversion or the operation fails.
bool ComputeOperation(char16_t code, std::u16string_view left, std::u16string_view right,
                      std::u16string& result);

// The same from the operands' values as the operator's conversions give them
// (a TextToInt32 operand as its TextToNumber value, rounded here). For a
// complete number text every conversion gives the same value, so an operand
// read in that form may come here directly.
bool ComputeOnValues(char16_t code, double left, double right, std::u16string& result);

// A truth value as the operators write it: "1" or "0". Always succeeds.
inline bool WriteTruth(bool value, std::u16string& result) {
  result.assign(1, value ? u'1' : u'0');
  return true;
}

}  // namespace Module1
