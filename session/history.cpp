// history.cpp - recording and the shell-like walk.
#include "history.h"

// Entries are kept oldest first, at most kMaxEntries, with the oldest dropped first. position_
// marks the walk, where entries_.size() means the line being typed; Older saves that line in
// typed_ on leaving it, and Newer hands it back on returning. Record and Replace both restart the
// walk.
History::History(std::vector<std::u16string> entries) { Replace(std::move(entries)); }

void History::Trim() {
  if (entries_.size() > kMaxEntries)
    entries_.erase(entries_.begin(), entries_.end() - static_cast<std::ptrdiff_t>(kMaxEntries));
}

void History::Replace(std::vector<std::u16string> entries) {
  entries_ = std::move(entries);
  Trim();
  position_ = entries_.size();
  typed_.clear();
}

bool History::Record(std::u16string_view text) {
  const bool add = !text.empty() && (entries_.empty() || entries_.back() != text);
  if (add) {
    entries_.emplace_back(text);
    Trim();
  }
  position_ = entries_.size();
  typed_.clear();
  return add;
}

std::optional<std::u16string> History::Older(std::u16string_view current) {
  size_t at = position_;
  // After Enter the recorded line is still shown: Up goes past it.
  while (at > 0 && entries_[at - 1] == current) --at;
  if (at == 0) return std::nullopt;
  // Only the step off the typed line saves it. Later steps leave typed_ alone, so Down past the
  // newest entry restores what was typed.
  if (position_ == entries_.size()) typed_.assign(current);
  position_ = at - 1;
  return entries_[position_];
}

std::optional<std::u16string> History::Newer() {
  if (position_ >= entries_.size()) return std::nullopt;
  ++position_;
  if (position_ == entries_.size()) return typed_;
  return entries_[position_];
}
