// key_decoder.cpp - control bytes, escape sequences and UTF-8, streamed.
#include "key_decoder.h"

#include "utf8_codec.h"

namespace PelmorCli {

namespace {

constexpr char kEscape = '\x1b';
constexpr char32_t kReplacement = 0xFFFD;

}  // namespace

KeyDecoder::KeyDecoder() {
  // What terminals send for these keys whatever their terminfo entry says:
  // under tmux or screen, TERM names the outer terminal while the keys come
  // in the multiplexer's own encoding (and the reverse), and the editing
  // keys have three encodings in common use (xterm's, VT220's, rxvt's).
  static constexpr std::pair<const char*, Key> kCommon[] = {
      {"\x1b[A", Key::Up}, {"\x1b[B", Key::Down}, {"\x1b[C", Key::Right}, {"\x1b[D", Key::Left},
      {"\x1bOA", Key::Up}, {"\x1bOB", Key::Down}, {"\x1bOC", Key::Right}, {"\x1bOD", Key::Left},
      {"\x1b[H", Key::Home}, {"\x1bOH", Key::Home}, {"\x1b[1~", Key::Home}, {"\x1b[7~", Key::Home},
      {"\x1b[F", Key::End}, {"\x1bOF", Key::End}, {"\x1b[4~", Key::End}, {"\x1b[8~", Key::End},
      {"\x1b[3~", Key::Delete},
      // By words, as in a shell: Ctrl+Left/Right (xterm, rxvt) and Alt+B/F.
      {"\x1b[1;5D", Key::WordLeft}, {"\x1b[1;5C", Key::WordRight},
      {"\x1bOd", Key::WordLeft}, {"\x1bOc", Key::WordRight},
      {"\x1b" "b", Key::WordLeft}, {"\x1b" "f", Key::WordRight},
      // A bracketed paste's ends, as every terminal that has it sends them.
      {"\x1b[200~", Key::PasteStart}, {"\x1b[201~", Key::PasteEnd},
  };
  for (const auto& [sequence, key] : kCommon) sequences_.emplace_back(sequence, key);
}

void KeyDecoder::AddSequence(std::string_view sequence, Key key) {
  if (sequence.size() < 2 || sequence[0] != kEscape) return;  // control bytes are fixed
  // In front of the common ones: where the entry gives the same bytes
  // another meaning, the entry's wins.
  sequences_.emplace(sequences_.begin(), sequence, key);
  if (sequence.size() == 3 && (sequence[1] == 'O' || sequence[1] == '[')) {
    std::string other(sequence);
    other[1] = sequence[1] == 'O' ? '[' : 'O';
    sequences_.emplace(sequences_.begin(), std::move(other), key);
  }
}

KeyDecoder::Match KeyDecoder::MatchEscape(std::string_view s, size_t& used, Key& key) const {
  size_t best = 0;
  bool prefix = false;
  for (const auto& [sequence, k] : sequences_) {
    if (s.starts_with(sequence) && sequence.size() > best) {
      best = sequence.size();
      key = k;
    } else if (std::string_view(sequence).starts_with(s)) {
      prefix = true;
    }
  }
  if (best > 0) {
    used = best;
    return Match::Key;
  }
  if (prefix || s.size() == 1) return Match::Incomplete;
  if (s[1] == '[') {
    // Control sequence: parameters and intermediates, then one final byte.
    size_t j = 2;
    while (j < s.size() && s[j] >= 0x20 && s[j] <= 0x3F) ++j;
    if (j == s.size()) return Match::Incomplete;
    used = s[j] >= 0x40 && s[j] <= 0x7E ? j + 1 : j;
    return Match::Unknown;
  }
  if (s[1] == 'O') {
    if (s.size() < 3) return Match::Incomplete;
    used = 3;
    return Match::Unknown;
  }
  used = s[1] == kEscape ? 1 : 2;  // Alt with a key: nothing here
  return Match::Unknown;
}

void KeyDecoder::Control(unsigned char byte, std::vector<KeyPress>& keys) {
  const bool afterCr = afterCarriageReturn_;
  afterCarriageReturn_ = byte == '\r';
  switch (byte) {
    case '\r': keys.push_back({Key::Enter}); return;
    case '\n': if (!afterCr) keys.push_back({Key::Enter}); return;
    case 0x01: keys.push_back({Key::Home}); return;         // Ctrl+A
    case 0x05: keys.push_back({Key::End}); return;          // Ctrl+E
    case 0x02: keys.push_back({Key::Left}); return;         // Ctrl+B
    case 0x06: keys.push_back({Key::Right}); return;        // Ctrl+F
    case 0x10: keys.push_back({Key::Up}); return;           // Ctrl+P
    case 0x0E: keys.push_back({Key::Down}); return;         // Ctrl+N
    case 0x0B: keys.push_back({Key::KillToEnd}); return;    // Ctrl+K
    case 0x15: keys.push_back({Key::KillToStart}); return;  // Ctrl+U
    case 0x17: keys.push_back({Key::KillWord}); return;     // Ctrl+W
    case 0x03: keys.push_back({Key::Interrupt}); return;    // Ctrl+C
    case 0x04: keys.push_back({Key::EndOfInput}); return;   // Ctrl+D
    case 0x0C: keys.push_back({Key::Redraw}); return;       // Ctrl+L
    case 0x08:
    case 0x7F: keys.push_back({Key::Backspace}); return;
    case '\t': keys.push_back({Key::Fix}); return;
    default: return;  // the rest insert nothing
  }
}

void KeyDecoder::Feed(std::string_view bytes, std::vector<KeyPress>& keys) {
  pending_.append(bytes);
  const std::string_view s = pending_;
  size_t i = 0;
  while (i < s.size()) {
    const auto byte = static_cast<unsigned char>(s[i]);
    if (byte == static_cast<unsigned char>(kEscape)) {
      afterCarriageReturn_ = false;
      size_t used = 0;
      Key key = Key::Char;
      const Match match = MatchEscape(s.substr(i), used, key);
      if (match == Match::Incomplete) break;
      if (match == Match::Key) keys.push_back({key});
      i += used;
    } else if (byte < 0x20 || byte == 0x7F) {
      Control(byte, keys);
      ++i;
    } else if (byte < 0x80) {
      afterCarriageReturn_ = false;
      keys.push_back({Key::Char, byte});
      ++i;
    } else {
      afterCarriageReturn_ = false;
      const Utf8Codec::Sequence got = Utf8Codec::Decode(s.substr(i));
      if (got.status == Utf8Codec::Status::Incomplete) break;
      const bool complete = got.status == Utf8Codec::Status::Complete;
      keys.push_back({Key::Char, complete ? got.code : kReplacement});
      i += got.length;
    }
  }
  pending_.erase(0, i);
}

void KeyDecoder::Flush() {
  if (waitingForSequence()) pending_.clear();
}

}  // namespace PelmorCli
