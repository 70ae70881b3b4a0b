// key_decoder.h - the bytes a terminal sends, as keys.
//
// UTF-8 characters, the control keys of a shell and the escape sequences
// of the cursor and editing keys: every common encoding of them, and those
// of the terminal's terminfo entry (AddSequence). Sequences may arrive split across reads: an
// unfinished one is held until the rest comes or Flush gives up on it.
// Unknown sequences are swallowed whole, so they never turn into text.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace PelmorCli {

enum class Key {
  Char, Enter, Left, Right, Up, Down, Home, End, Backspace, Delete,
  KillToEnd, KillToStart, KillWord, Interrupt, EndOfInput, Redraw,
  Fix,  // Tab: applies the fix a reason names
  WordLeft, WordRight,
  PasteStart, PasteEnd,  // around a bracketed paste
};

struct KeyPress {
  Key key;
  char32_t character = 0;  // for Key::Char
  bool operator==(const KeyPress&) const = default;
};

class KeyDecoder {
 public:
  // Knows the common encodings of the cursor keys, Home, End and Delete
  // from the start.
  KeyDecoder();
  // A key's escape sequence as terminfo gives it. The other form of the
  // cursor keys (ESC O x for ESC [ x and back) is accepted too, since not
  // every terminal switches its keypad mode when asked.
  void AddSequence(std::string_view sequence, Key key);

  void Feed(std::string_view bytes, std::vector<KeyPress>& keys);
  // Bytes wait for the rest of an escape sequence, which may never come:
  // the Escape key alone sends the same first byte.
  bool waitingForSequence() const { return !pending_.empty() && pending_[0] == '\x1b'; }
  // The rest did not come in time: the Escape and what followed it are
  // dropped. (A character cut between two reads just waits for its rest.)
  void Flush();

 private:
  enum class Match { Key, Unknown, Incomplete };
  Match MatchEscape(std::string_view s, size_t& used, Key& key) const;
  void Control(unsigned char byte, std::vector<KeyPress>& keys);

  std::vector<std::pair<std::string, Key>> sequences_;
  std::string pending_;
  bool afterCarriageReturn_ = false;  // "\r\n" is one Enter
};

}  // namespace PelmorCli
