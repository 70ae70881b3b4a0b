// history.h - the lines entered earlier, and walking them like a shell.
//
// Shared by both windows, the terminal and the web page: Enter records the text, Up and
// Down step through the entries, newest first, and past the newest entry
// the text that was being typed comes back. Walking never changes an entry;
// only Record does. Kept free of files: history_file.h stores it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "session_limits.h"

class History {
 public:
  // The most entries kept; the oldest go first.
  static constexpr size_t kMaxEntries = Limits::kMostHistoryEntries;

  History() = default;
  explicit History(std::vector<std::u16string> entries);

  // Adds `text` as the newest entry unless it is empty or equals the newest
  // one; returns whether it was added. Either way the walk starts afresh.
  bool Record(std::u16string_view text);

  // Replaces every entry (after another program added some), keeping the
  // newest kMaxEntries, and starts the walk afresh.
  void Replace(std::vector<std::u16string> entries);

  // Up: the next older entry that differs from `current`, the shown text;
  // nothing when there is none. Leaving the line being typed keeps it.
  std::optional<std::u16string> Older(std::u16string_view current);
  // Down: the next newer entry, or past the newest the kept line; nothing
  // when the walk is not on an entry.
  std::optional<std::u16string> Newer();

  const std::vector<std::u16string>& entries() const { return entries_; }

 private:
  void Trim();

  std::vector<std::u16string> entries_;  // oldest first
  size_t position_ = 0;                  // entries_.size(): the line being typed
  std::u16string typed_;                 // that line, kept while walking
};
