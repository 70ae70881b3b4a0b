// history_format.h - one history entry per line of UTF-8.
//
// A line break or any other control character in an entry would break the
// one-line-per-entry form, and a lone surrogate has no UTF-8 form, so those
// are written as \uXXXX (and a backslash as \\); everything else is plain
// UTF-8, so the file stays readable and editable by hand.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "session_limits.h"

namespace HistoryFormat {

// The longest entry a line may hold, in UTF-16 units: the longest text the
// calculator evaluates.
inline constexpr size_t kMaxEntryLength = Limits::kLongestLine;

// Appends `entry` as one line, "\n" included.
void AppendLine(std::u16string_view entry, std::string& out);

// Reads a whole file's contents. Nothing (and `reason` set) when it is not
// a history: invalid UTF-8, a raw control character, an unknown escape, an
// entry too long, or a last line without its "\n" (a cut-off write).
// Empty lines are skipped and a "\r" before "\n" is allowed, for files
// edited by hand.
std::optional<std::vector<std::u16string>> Parse(std::string_view contents, std::string& reason);

}  // namespace HistoryFormat
