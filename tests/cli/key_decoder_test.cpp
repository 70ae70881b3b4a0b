// key_decoder_test.cpp - terminal bytes to keys, fed in the pieces reads
// may cut them into.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "key_decoder.h"

namespace {

using PelmorCli::Key;
using PelmorCli::KeyDecoder;
using PelmorCli::KeyPress;

// Every Case gets a fresh decoder from here, so bytes held back by one case never reach the next.
// Only these four sequences are added; the table's other forms, such as "\x1b[A" for Up, decode
// without any AddSequence call.
KeyDecoder Decoder() {
  KeyDecoder d;  // the strings of an xterm's keypad mode
  d.AddSequence("\x1bOA", Key::Up);
  d.AddSequence("\x1bOD", Key::Left);
  d.AddSequence("\x1b[3~", Key::Delete);
  d.AddSequence("\x1bOH", Key::Home);
  return d;
}

// Shorthand for an ordinary character key carrying its code point. For example, C(0x4E2D) is what
// the three bytes of the "cut between reads" case must give.
KeyPress C(char32_t c) { return {Key::Char, c}; }

// Each read is fed in order to the same decoder. A row with several reads therefore checks that a
// character, a sequence or a CR LF split between them still yields one key.
struct Case {
  const char* name;
  std::vector<std::string> reads;
  std::vector<KeyPress> keys;
  bool waiting;  // still holding the start of a sequence
};

// Rows worth noting: an incomplete UTF-8 lead gives one U+FFFD and the byte that stopped it is
// read again ("\xe4" then "2"). A CR ending one read and an LF starting the next make a single
// Enter, but "\n\n" makes two. Both \x08 and \x7f give Backspace. The last two rows end inside an
// Escape, so only the keys before it appear.
const std::vector<Case> kCases = {
    {"text and UTF-8", {"1+\xc3\xa9\xe4\xb8\xad\xf0\x9f\x98\x80"},
     {C('1'), C('+'), C(0xE9), C(0x4E2D), C(0x1F600)}, false},
    {"a character cut between reads", {"\xe4", "\xb8", "\xad"}, {C(0x4E2D)}, false},
    {"invalid bytes", {"\xff" "1\xe4" "2"}, {C(0xFFFD), C('1'), C(0xFFFD), C('2')}, false},
    {"terminfo keys and their other form", {"\x1bOA\x1b[A\x1b[D\x1b[3~\x1b[H"},
     {{Key::Up}, {Key::Up}, {Key::Left}, {Key::Delete}, {Key::Home}}, false},
    {"a sequence cut between reads", {"\x1b", "[", "3", "~"}, {{Key::Delete}}, false},
    {"unknown sequences vanish whole", {"\x1b[1;5A\x1b[15~1\x1b[2;3R\x1bOP\x1bx2"},
     {C('1'), C('2')}, false},
    {"by words, and a bracketed paste's ends", {"\x1b[1;5D\x1b[1;5C\x1bOd\x1bOc\x1b" "b\x1b" "f",
                                                "\x1b[200~1\x1b[201~"},
     {{Key::WordLeft}, {Key::WordRight}, {Key::WordLeft}, {Key::WordRight}, {Key::WordLeft},
      {Key::WordRight}, {Key::PasteStart}, C('1'), {Key::PasteEnd}}, false},
    {"control keys", {"\x01\x05\x02\x06\x10\x0e\x0b\x15\x17\x03\x04\x0c\x08\x7f\t\x1a"},
     {{Key::Home}, {Key::End}, {Key::Left}, {Key::Right}, {Key::Up}, {Key::Down},
      {Key::KillToEnd}, {Key::KillToStart}, {Key::KillWord}, {Key::Interrupt},
      {Key::EndOfInput}, {Key::Redraw}, {Key::Backspace}, {Key::Backspace}, {Key::Fix}}, false},
    {"line ends: CR, LF, CRLF once, even split", {"1\r2\n3\r\n4\r", "\n5\n\n"},
     {C('1'), {Key::Enter}, C('2'), {Key::Enter}, C('3'), {Key::Enter}, C('4'), {Key::Enter},
      C('5'), {Key::Enter}, {Key::Enter}}, false},
    {"a lone Escape waits", {"1\x1b"}, {C('1')}, true},
    {"Escape then the start of a sequence waits", {"\x1b["}, {}, true},
};

// waitingForSequence is checked after all of a row's reads. It is true only for the two rows whose
// final read ends with Escape or Escape plus "[".
TEST(KeyDecoder, BytesToKeys) {
  for (const Case& c : kCases) {
    KeyDecoder d = Decoder();
    std::vector<KeyPress> keys;
    for (const std::string& read : c.reads) d.Feed(read, keys);
    EXPECT_EQ(keys, c.keys) << c.name;
    EXPECT_EQ(d.waitingForSequence(), c.waiting) << c.name;
  }
}

// Every common encoding of the editing keys, with no terminfo entry at all
// (tmux with TERM=xterm-256color sends ESC [ 1 ~ for Home, which the xterm
// entry does not name).
TEST(KeyDecoder, CommonEncodingsWithoutTerminfo) {
  const std::vector<std::pair<std::string, Key>> kEncodings = {
      {"\x1b[1~", Key::Home}, {"\x1b[H", Key::Home}, {"\x1bOH", Key::Home}, {"\x1b[7~", Key::Home},
      {"\x1b[4~", Key::End}, {"\x1b[F", Key::End}, {"\x1bOF", Key::End}, {"\x1b[8~", Key::End},
      {"\x1b[3~", Key::Delete},
      {"\x1b[A", Key::Up}, {"\x1bOA", Key::Up}, {"\x1b[B", Key::Down}, {"\x1bOB", Key::Down},
      {"\x1b[C", Key::Right}, {"\x1bOC", Key::Right}, {"\x1b[D", Key::Left}, {"\x1bOD", Key::Left},
  };
  // A decoder with no AddSequence calls, built anew for each encoding, so every key here comes
  // from the decoder's own list of common forms.
  for (const auto& [bytes, key] : kEncodings) {
    KeyDecoder d;
    std::vector<KeyPress> keys;
    // Between two characters and split across reads, as a slow link delivers it.
    d.Feed("1", keys);
    // Splitting after two bytes leaves the decoder holding Escape and the introducer between
    // calls. The shortest encodings have three bytes, so substr(2) is never empty.
    d.Feed(bytes.substr(0, 2), keys);
    d.Feed(bytes.substr(2), keys);
    d.Feed("2", keys);
    // The message starts at substr(1) so the unprintable Escape byte is left out of the output.
    EXPECT_EQ(keys, (std::vector<KeyPress>{C('1'), {key}, C('2')})) << bytes.substr(1);
  }
}

TEST(KeyDecoder, TheTerminfoEntryWinsOverACommonEncoding) {
  KeyDecoder d;
  // An added sequence takes the place of the built-in meaning of the same bytes, here End. The
  // other End form, "\x1b[F", still decodes as End.
  d.AddSequence("\x1b[4~", Key::Delete);  // some odd entry's meaning for these bytes
  std::vector<KeyPress> keys;
  d.Feed("\x1b[4~\x1b[F", keys);
  EXPECT_EQ(keys, (std::vector<KeyPress>{{Key::Delete}, {Key::End}}));
}

TEST(KeyDecoder, GivingUpOnASequenceDropsItAndGoesOn) {
  KeyDecoder d = Decoder();
  std::vector<KeyPress> keys;
  d.Feed("\x1b[1", keys);
  // Flush abandons the half-read "\x1b[1" without producing a key. The "2" fed afterwards is then
  // read as a character, not as the sequence's next byte.
  d.Flush();
  EXPECT_FALSE(d.waitingForSequence());
  d.Feed("2", keys);
  EXPECT_EQ(keys, std::vector<KeyPress>{C('2')});
}

}  // namespace
