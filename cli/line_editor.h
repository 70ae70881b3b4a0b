// line_editor.h - the line being edited in the live terminal mode.
//
// Characters and a cursor, with the editing keys of a shell. Knows nothing
// of the terminal: the screen code draws what this holds.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace PelmorCli {

class LineEditor {
 public:
  const std::u32string& chars() const { return chars_; }
  size_t cursor() const { return cursor_; }  // 0..chars().size()
  bool empty() const { return chars_.empty(); }

  // The text as the engine reads it.
  std::u16string Utf16() const;
  // Replaces the whole line (a recalled entry); the cursor goes to its end.
  void Set(std::u16string_view text);
  void Clear() { chars_.clear(), cursor_ = 0, units_ = 0; }

  // Inserts at the cursor; refused (false) beyond the longest text the
  // window's edit box can hold, so both evaluate the same texts.
  bool Insert(char32_t c);
  void Left() { if (cursor_ > 0) --cursor_; }
  void Right() { if (cursor_ < chars_.size()) ++cursor_; }
  void Home() { cursor_ = 0; }
  void End() { cursor_ = chars_.size(); }
  void Backspace();
  void Delete();
  void KillToEnd() { chars_.erase(cursor_), units_ = Utf16Length(); }  // Ctrl+K
  void KillToStart();                          // Ctrl+U
  void KillWordBefore();                       // Ctrl+W: back to the previous blank
  void WordLeft();                             // Ctrl+Left, Alt+B
  void WordRight();                            // Ctrl+Right, Alt+F
  // The cursor in UTF-16 units, as the engine counts.
  size_t Utf16Cursor() const;

 private:
  size_t Utf16Length() const;

  std::u32string chars_;
  size_t cursor_ = 0;
  size_t units_ = 0;  // Utf16Length(), kept so that a long paste stays linear
};

}  // namespace PelmorCli
