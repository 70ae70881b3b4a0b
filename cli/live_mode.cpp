// live_mode.cpp - the live terminal mode (POSIX): the loop over keys, and
// the two lines it keeps on screen, the edited line under a prompt and the
// result under it. The session core evaluates and keeps the history, so
// the terminal answers and recalls exactly as the windows do.
#include <langinfo.h>
#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

#include "interactive.h"
#include "key_decoder.h"
#include "line_editor.h"
#include "modes.h"
#include "session.h"
#include "terminal.h"
#include "utf_convert.h"
#include "utf8_codec.h"

namespace PelmorCli {

namespace {

constexpr char kPrompt[] = "> ";
constexpr int kPromptWidth = 2;
// How long the rest of an escape sequence may take to arrive before a lone
// Escape is taken for one.
constexpr int kSequenceWaitMs = 50;

// Column widths come from the C library, which needs a UTF-8 character
// type; the terminal's bytes are read as UTF-8 whatever the locale says.
void UseUtf8CharacterWidths() {
  std::setlocale(LC_CTYPE, "");
  if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
}

bool Printable(char32_t c) { return ::wcwidth(static_cast<wchar_t>(c)) >= 0; }

int Width(char32_t c) {
  const int width = ::wcwidth(static_cast<wchar_t>(c));
  return width < 0 ? 1 : width;  // shown as U+FFFD
}

void AppendShown(char32_t c, std::string& out) {
  const bool loneSurrogate = c >= 0xD800 && c <= 0xDFFF;
  Utf8Codec::Append(Printable(c) && !loneSurrogate ? c : 0xFFFD, out);
}

struct LiveSession {
  explicit LiveSession(Terminal& t) : terminal(t) {}
  Terminal& terminal;
  KeyDecoder decoder;
  LineEditor editor;
  Session session;
  size_t firstShown = 0;  // the line scrolls sideways when it is wider than the screen
  std::string result;     // UTF-8; empty while the text cannot be evaluated
  std::string out;
};

void Evaluate(LiveSession& s) {
  s.session.Evaluate(s.editor.Utf16());
  s.result.clear();
  AppendUtf8(s.session.result(), s.result);
}

int WidthBetween(const std::u32string& chars, size_t from, size_t to) {
  int width = 0;
  for (size_t i = from; i < to; ++i) width += Width(chars[i]);
  return width;
}

// `text` as far as it fits in `columns`; it may quote any text typed.
void AppendFitted(std::u16string_view text, int columns, std::string& out) {
  int used = 0;
  for (size_t i = 0; i < text.size();) {
    const char32_t c = Utf8Codec::NextCodePoint(text, i);
    const int width = Width(c);
    if (used + width > columns) return;
    AppendShown(c, out);
    used += width;
  }
}

// Draws both lines and leaves the cursor where it is in the edited line.
bool Draw(LiveSession& s) {
  const int columns = s.terminal.Columns();
  // One column stays free, so no line ever makes the terminal wrap.
  const int room = std::max(1, columns - 1 - kPromptWidth);
  const std::u32string& chars = s.editor.chars();
  const size_t cursor = s.editor.cursor();
  if (WidthBetween(chars, 0, cursor) < room) s.firstShown = 0;
  if (cursor < s.firstShown) s.firstShown = cursor;
  while (s.firstShown < cursor && WidthBetween(chars, s.firstShown, cursor) >= room)
    ++s.firstShown;

  std::string& out = s.out;
  out.clear();
  s.terminal.CarriageReturn(out);
  out += kPrompt;
  int used = 0;
  for (size_t i = s.firstShown; i < chars.size(); ++i) {
    const int width = Width(chars[i]);
    if (used + width > room) break;
    AppendShown(chars[i], out);
    used += width;
  }
  s.terminal.ClearToEndOfLine(out);
  s.terminal.NextLine(out);
  if (!s.session.result().empty()) {
    AppendFitted(s.session.result(), columns - 1, out);
  } else if (!s.session.reason().empty()) {
    // Why the text cannot be evaluated yet, fainter than a result.
    s.terminal.Dim(out);
    AppendFitted(s.session.reason(), columns - 1, out);
    s.terminal.Normal(out);
  }
  s.terminal.ClearToEndOfLine(out);
  s.terminal.Up(out);
  s.terminal.CarriageReturn(out);
  s.terminal.ToColumn(kPromptWidth + WidthBetween(chars, s.firstShown, cursor), out);
  return s.terminal.Write(out);
}

// Enter: the whole line (wrapped by the terminal if need be) and its result
// stay in the scroll-back; a new empty line starts under them.
bool Commit(LiveSession& s) {
  std::string& out = s.out;
  out.clear();
  s.terminal.CarriageReturn(out);
  s.terminal.ClearBelow(out);
  out += kPrompt;
  for (const char32_t c : s.editor.chars()) AppendShown(c, out);
  s.terminal.NextLine(out);
  if (!s.result.empty()) {
    out += s.result;
    s.terminal.NextLine(out);
  }
  if (!s.terminal.Write(out)) return false;
  s.session.Enter(s.editor.Utf16());
  s.editor.Clear();
  s.firstShown = 0;
  return true;
}

// Leaves the prompt's line as it is and clears the result's, where the
// shell's prompt comes next.
bool Leave(LiveSession& s) {
  std::string& out = s.out;
  out.clear();
  s.terminal.NextLine(out);
  s.terminal.ClearToEndOfLine(out);
  return s.terminal.Write(out);
}

enum class Step { Go, Quit, Failed };

Step Apply(LiveSession& s, const KeyPress& press) {
  LineEditor& e = s.editor;
  switch (press.key) {
    case Key::Char: e.Insert(press.character); break;
    case Key::Left: e.Left(); break;
    case Key::Right: e.Right(); break;
    case Key::Home: e.Home(); break;
    case Key::End: e.End(); break;
    case Key::Backspace: e.Backspace(); break;
    case Key::Delete: e.Delete(); break;
    case Key::KillToEnd: e.KillToEnd(); break;
    case Key::KillToStart: e.KillToStart(); break;
    case Key::KillWord: e.KillWordBefore(); break;
    case Key::Interrupt: e.Clear(); break;
    case Key::Up:
      if (auto text = s.session.Older(e.Utf16())) e.Set(*text);
      break;
    case Key::Down:
      if (auto text = s.session.Newer()) e.Set(*text);
      break;
    case Key::EndOfInput:
      if (e.empty()) return Step::Quit;
      e.Delete();
      break;
    case Key::Redraw: {
      std::string clear;
      s.terminal.ClearScreen(clear);
      if (!s.terminal.Write(clear)) return Step::Failed;
      break;
    }
    case Key::Enter:
      Evaluate(s);
      if (!Commit(s)) return Step::Failed;
      break;
  }
  return Step::Go;
}

int Run(LiveSession& s) {
  Evaluate(s);
  if (!Draw(s)) return kExitTrouble;
  std::string bytes;
  std::vector<KeyPress> keys;
  for (;;) {
    keys.clear();
    switch (s.terminal.Read(bytes, s.decoder.waitingForSequence() ? kSequenceWaitMs : -1)) {
      case Terminal::Input::End:
        return Leave(s) ? kExitAllEvaluated : kExitTrouble;
      case Terminal::Input::Resized:
        break;
      case Terminal::Input::Timeout:
        s.decoder.Flush();
        break;
      case Terminal::Input::Bytes:
        s.decoder.Feed(bytes, keys);
        break;
    }
    // Keys that came together (a paste) are applied together and drawn once.
    for (const KeyPress& press : keys) {
      const Step step = Apply(s, press);
      if (step == Step::Quit) return Leave(s) ? kExitAllEvaluated : kExitTrouble;
      if (step == Step::Failed) return kExitTrouble;
    }
    Evaluate(s);
    if (!Draw(s)) return kExitTrouble;
  }
}

}  // namespace

std::optional<int> RunInteractiveIfWanted(const Options& options) {
  if (!options.interactive &&
      (options.json || ::isatty(STDIN_FILENO) != 1 || ::isatty(STDOUT_FILENO) != 1))
    return std::nullopt;
  Terminal terminal;
  std::string why;
  if (!terminal.Open(STDIN_FILENO, STDOUT_FILENO, why)) {
    if (options.interactive)
      std::fprintf(stderr,
                   "pelmor-cli: no interactive mode: %s; reading expressions from standard "
                   "input, one per line\n",
                   why.c_str());
    return std::nullopt;
  }
  LiveSession live(terminal);
  // Read before the terminal turns raw, so a report about the file reads
  // as a normal message.
  live.session.UseHistoryFile(HistoryFile::ForUser("pelmor-cli"));
  terminal.AddKeySequences(live.decoder);
  UseUtf8CharacterWidths();
  if (!terminal.EnterRaw()) return std::nullopt;
  const int status = Run(live);
  terminal.Restore();
  return status;
}

}  // namespace PelmorCli
