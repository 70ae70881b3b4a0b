// text_ops.h - the text operations the engine is written in.
//
// Texts are counted strings of 16-bit code units; the unit of value 0 is an
// ordinary character. Positions are 1-based and 0 means "none", because the
// engine's algorithms are stated and checked in those terms. Operations that
// only select part of a text return views into it, so they never allocate.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>


namespace Runtime {

using Text = std::u16string;
using TextView = std::u16string_view;

// Clipped substrings: a start past the end gives "", a length past the end stops there.
TextView MidText(TextView text, int32_t start);
TextView MidText(TextView text, int32_t start, int32_t length);

// All pieces between separators, in order, empty ones kept; "" gives no
// piece. Into a vector the caller reuses: returns the number of pieces,
// which stand first in `pieces`. Strings beyond them are left with their
// buffers for the next call, so a caller reads only the first count.
size_t SplitTextInto(TextView text, TextView separator, std::vector<Text>& pieces);

// Drops the spaces (U+0020) at both ends.
TextView TrimSpaces(TextView text);

}  // namespace Runtime
