// line_limits.h - how many bytes a line of standard input may take.
//
// A line longer than one expression of the longest length can be is
// refused with a message rather than read on into memory, so that no
// pasted or generated line can keep the filter busy for long.
#pragma once

#include <cstddef>

#include "session_limits.h"

namespace PelmorCli {

// A plain line: no sequence, well-formed or not, yields a UTF-16 unit from
// more than 3 bytes.
inline constexpr size_t kMaxPlainLineBytes = 3 * Limits::kLongestLine;

// A JSON line: "\uXXXX" spends 6 bytes on a unit; the rest is room for the
// quotes and some white space around them.
inline constexpr size_t kMaxJsonLineBytes = 6 * Limits::kLongestLine + 256;

}  // namespace PelmorCli
