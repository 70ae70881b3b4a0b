// history_file.h - the one history file per user, shared by every window
// and terminal that is open at the same time.
//
// Linux: $XDG_STATE_HOME/pelmor/history (default ~/.local/state/pelmor/
// history); Windows: %LOCALAPPDATA%\Pelmor\history.txt. Every write reads
// the file again under a lock, adds the one new entry and renames a fresh
// copy over the old file, so no writer loses another's entries and a crash
// never leaves half a file. A file that cannot be read as a history is
// renamed with a ".bad" suffix, reported once, and a fresh history starts.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct HistoryFile {
  std::filesystem::path path;  // empty: no file, the history lives in memory only
  bool writable = true;        // false: read, but never write or rename
  // Says what went wrong with the file; the first call only (see reported).
  std::function<void(const std::string&)> report;
  bool reported = false;

  // The user's file, named after the platform's conventions; not writable
  // when PELMOR_NO_HISTORY is set. `program` prefixes the report on
  // standard error.
  static HistoryFile ForUser(std::string program);
};

// The entries in the file, oldest first; none when there is no file yet or
// it was set aside.
std::vector<std::u16string> LoadHistory(HistoryFile& file);

// Adds `entry` (unless it equals the file's newest one) and leaves in
// `entries` the file's entries after the write, other programs' included.
// False, reported once, when the file cannot be written (or may not be):
// `entries` is then left alone, for the caller to keep its own in memory.
// Also false, unreported, for an empty entry and one longer than a line
// may hold.
bool SaveToHistory(HistoryFile& file, std::u16string_view entry,
                   std::vector<std::u16string>& entries);
