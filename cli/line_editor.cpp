// line_editor.cpp - the editing operations.
#include "line_editor.h"

#include "session_limits.h"
#include "utf8_codec.h"

namespace PelmorCli {

namespace {
bool IsBlank(char32_t c) { return c == U' ' || c == U'\t'; }
}  // namespace

// Each code point is one unit, plus one more at or above 0x10000, which UTF-16 writes as a
// surrogate pair: "a😀" counts 2 + 1 = 3.
size_t LineEditor::Utf16Length() const {
  size_t n = chars_.size();
  for (const char32_t c : chars_) n += c >= 0x10000;
  return n;
}

std::u16string LineEditor::Utf16() const {
  std::u16string text;
  text.reserve(Utf16Length());
  for (const char32_t c : chars_) Utf8Codec::AppendUtf16(c, text);
  return text;
}

// The text is decoded one code point at a time as NextCodePoint advances i, and units_ is
// recounted once at the end rather than per character.
void LineEditor::Set(std::u16string_view text) {
  chars_.clear();
  for (size_t i = 0; i < text.size();) {
    const char32_t c = Utf8Codec::NextCodePoint(text, i);
    chars_.push_back(c);
  }
  cursor_ = chars_.size();
  units_ = Utf16Length();
}

// The cost in units is checked before anything changes, so units_ never passes kLongestLine. One
// unit short of the limit, "x" still fits but a character above U+FFFF, needing two, is refused.
bool LineEditor::Insert(char32_t c) {
  const size_t units = c >= 0x10000 ? 2 : 1;
  if (units_ + units > Limits::kLongestLine) return false;
  units_ += units;
  chars_.insert(chars_.begin() + static_cast<std::ptrdiff_t>(cursor_), c);
  ++cursor_;
  return true;
}

// units_ is recounted over the whole line after a removal, since the removed character's width is
// not kept.
void LineEditor::Backspace() {
  if (cursor_ == 0) return;
  --cursor_;
  chars_.erase(cursor_, 1);
  units_ = Utf16Length();
}

void LineEditor::Delete() {
  if (cursor_ < chars_.size()) chars_.erase(cursor_, 1);
  units_ = Utf16Length();
}

void LineEditor::KillToStart() {
  chars_.erase(0, cursor_);
  cursor_ = 0;
  units_ = Utf16Length();
}

// Blanks left of the cursor are skipped first, then the word: in "1 + 2  " with the cursor at 7,
// from goes to 5 and then 4, and "2  " is erased.
void LineEditor::KillWordBefore() {
  size_t from = cursor_;
  while (from > 0 && IsBlank(chars_[from - 1])) --from;
  while (from > 0 && !IsBlank(chars_[from - 1])) --from;
  chars_.erase(from, cursor_ - from);
  cursor_ = from;
  units_ = Utf16Length();
}

namespace {

// A word, for moving by words: letters, digits and the "." of a number, so
// that 2*(3.5+sin(1)) stops at 2, 3.5, sin and 1, as a shell stops at words.
bool InWord(char32_t c) {
  return (c >= U'0' && c <= U'9') || (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') ||
         c == U'.' || c == U'&' || c == U'%' || c > 0x7F;
}

}  // namespace

// Skips the non-word characters first, then the word: in "2*(3.5+sin(1))" with the cursor at 14,
// it passes "))" to 12, then "1" to 11.
void LineEditor::WordLeft() {
  while (cursor_ > 0 && !InWord(chars_[cursor_ - 1])) --cursor_;
  while (cursor_ > 0 && InWord(chars_[cursor_ - 1])) --cursor_;
}

void LineEditor::WordRight() {
  while (cursor_ < chars_.size() && !InWord(chars_[cursor_])) ++cursor_;
  while (cursor_ < chars_.size() && InWord(chars_[cursor_])) ++cursor_;
}

// Counts the units of the characters before the cursor; above 0xFFFF takes two, as in Utf16Length.
size_t LineEditor::Utf16Cursor() const {
  size_t units = 0;
  for (size_t i = 0; i < cursor_; ++i) units += chars_[i] > 0xFFFF ? 2 : 1;
  return units;
}

}  // namespace PelmorCli
