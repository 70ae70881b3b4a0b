// text_ops.h - the engine's text type, and splitting an argument list.
//
// Texts are counted strings of 16-bit code units; the unit of value 0 is an
// ordinary character.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Runtime {

using Text = std::u16string;
using TextView = std::u16string_view;

// All pieces between separators, in order, empty ones kept; "" gives no
// piece. Into a vector the caller reuses: returns the number of pieces,
// which stand first in `pieces`. Strings beyond them are left with their
// buffers for the next call, so a caller reads only the first count.
size_t SplitTextInto(TextView text, char16_t separator, std::vector<Text>& pieces);

}  // namespace Runtime
