// expression_limit.h - the longest text the calculator evaluates.
//
// 32,767 UTF-16 units, the engine's characters: what the window's edit box
// holds. Every front end keeps to it: the command line refuses longer
// input, the terminal's line stops growing there, the history file holds
// no longer entry, and ExplainFailure calls a longer text too long. It is
// the window's limit, not the engine's: every shape measured takes time
// linear in the length, a few milliseconds at the limit (BENCHMARKS.md,
// growth).
#pragma once

#include <cstddef>

namespace Module1 {

inline constexpr size_t kLongestExpression = 32767;

}  // namespace Module1
