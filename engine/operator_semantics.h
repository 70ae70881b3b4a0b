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

}  // namespace Module1
