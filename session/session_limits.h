// session_limits.h - the sizes every front end keeps to, each with its reason.
#pragma once

#include <cstddef>

#include "expression_limit.h"

namespace Limits {

// The longest line: 32,767 UTF-16 units, what the Windows edit box holds.
// The boxes cut a longer paste there and say so, the terminal's line stops
// growing, the filter refuses a longer line, and the history file holds no
// longer entry. The engine itself has no limit (its time is linear in the
// length, a few milliseconds at this one: BENCHMARKS.md, growth).
inline constexpr size_t kLongestLine = Module1::kLongestExpression;

}  // namespace Limits
