// session_limits.h - the sizes every front end keeps to, each with its reason.
#pragma once

#include <cstddef>

namespace Limits {

// The longest line: 32,767 UTF-16 units, what the Windows edit box holds, so
// that every front end evaluates the texts the window can hold. The boxes cut
// a longer paste there and say so, the terminal's line stops growing, the
// filter refuses a longer line, and the history file holds no longer entry.
// The engine itself has no limit: its time is linear in the length, a few
// milliseconds at this one (BENCHMARKS.md, growth).
inline constexpr size_t kLongestLine = 32767;

// The most history entries kept, in memory, in the file and in the page's
// storage: plenty to walk back through, and a file that stays small (at most
// a few megabytes even of the longest lines).
inline constexpr size_t kMostHistoryEntries = 1000;

}  // namespace Limits
