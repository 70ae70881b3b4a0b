// factorial_table.h - n! as stored texts, for the function "fac".
#pragma once

#include <cstdint>
#include <string_view>

namespace Module1 {

// The stored text of n! for n from 0 to 170; the empty text for any other n.
std::u16string_view FactorialText(int32_t n);

}  // namespace Module1
