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

#include "evaluation_failure.h"

namespace Runtime {

using Text = std::u16string;
using TextView = std::u16string_view;

inline int32_t TextLength(TextView text) { return static_cast<int32_t>(text.size()); }

// First position of `what` at or after `start` (1-based); 0 when there is none.
int32_t FindText(TextView text, TextView what, int32_t start = 1);
// Last position of `what`; 0 when there is none.
int32_t FindLastText(TextView text, TextView what);

// Clipped substrings: a start past the end gives "", a length past the end stops there.
TextView MidText(TextView text, int32_t start);
TextView MidText(TextView text, int32_t start, int32_t length);
TextView LeftText(TextView text, int32_t count);
TextView RightText(TextView text, int32_t count);

// Every occurrence of `what`, left to right; what was inserted is not searched again.
Text ReplaceAll(TextView text, TextView what, TextView with);
// In-place form of ReplaceAll for a text the caller owns.
void ReplaceAllIn(Text& text, TextView what, TextView with);

// All pieces between separators, in order, empty ones kept; "" gives no piece.
std::vector<Text> SplitText(TextView text, TextView separator);
// Same, into a vector the caller reuses: returns the number of pieces, which
// stand first in `pieces`. Strings beyond them are left with their buffers
// for the next call, so a caller reads only the first count.
size_t SplitTextInto(TextView text, TextView separator, std::vector<Text>& pieces);

// Maps A-Z to a-z and nothing else: no locale is consulted.
Text LowerCase(TextView text);
void LowerCaseIn(Text& text);

// Drops the spaces (U+0020) at both ends.
TextView TrimSpaces(TextView text);

// Code of the first unit; fails on the empty text.
Checked<int32_t> CharCode(TextView text);
// The one-unit text of code n (taken modulo 2^16 by the caller).
inline Text CodeChar(char16_t code) { return Text(1, code); }

}  // namespace Runtime
