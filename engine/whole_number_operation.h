// whole_number_operation.h - the arithmetic of whole numbers below 1E15,
// done without number texts.
//
// Most operands people type, and most results of adding, subtracting and
// multiplying them, are whole numbers of at most 15 digits. Their number
// text is just their digits, so the canonical-form check, the reading and the
// writing of the general path can all be done on the digits directly: the
// result is the one the general path gives, to the character.
#pragma once

#include <string>
#include <string_view>

namespace Module1 {

// When `left` and `right` (encoded operands, a sign being the Minus code) are
// both whole numbers below 1E15 in their own number text and the operation
// `code` has such a result (or a truth value), writes the result in its
// encoded form (sign as Minus) and returns true. Returns false, writing
// nothing, in every other case: the general path then decides.
bool TryWholeNumberOperation(char16_t code, std::u16string_view left, std::u16string_view right,
                             std::u16string& result);

}  // namespace Module1
