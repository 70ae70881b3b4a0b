// live_mode.cpp - the live terminal mode (POSIX): the loop over keys, and
// the two lines it keeps on screen, the edited line under a prompt and the
// result under it. The session core evaluates and keeps the history, so
// the terminal answers and recalls exactly as the windows do.
#include <langinfo.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <deque>
#include <utility>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "interactive.h"
#include "key_decoder.h"
#include "line_editor.h"
#include "modes.h"
#include "notation_reference.h"
#include "controller.h"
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

// Shown once at the start, dim, and again on Ctrl+C on an empty line.
// Two lines, so each fits a narrow terminal; the second tells a screen-reader
// user, who hears this first, how to have the quiet form.
constexpr char kHint[] = "help shows the notation; quit leaves.\nFor a screen reader: --screen-reader";
// The rows the result or the reason may take under the line while typing;
// Enter keeps a longer reason whole in the scroll-back.
constexpr int kMostRowsBelow = 4;
// The entries kept to draw again after a resize: more than a screen holds.
constexpr size_t kTranscriptKept = 100;
constexpr char32_t kCutMark = U'\u2026';  // …

// Words that can never be expressions, so they can be commands.
enum class Command { None, Quit, Help };

Command CommandIn(const std::u32string& chars) {
  size_t first = 0, last = chars.size();
  while (first < last && chars[first] == U' ') ++first;
  while (last > first && chars[last - 1] == U' ') --last;
  std::string word;
  for (size_t i = first; i < last; ++i) {
    const char32_t c = chars[i];
    if (c > 0x7F || word.size() == 4) return Command::None;
    word += static_cast<char>(c >= U'A' && c <= U'Z' ? c - U'A' + U'a' : c);
  }
  if (word == "quit" || word == "exit") return Command::Quit;
  if (word == "help") return Command::Help;
  return Command::None;
}

struct LiveSession {
  LiveSession(Terminal& t, bool q) : terminal(t), quiet(q) {}
  Terminal& terminal;
  KeyDecoder decoder;
  LineEditor editor;
  // Tab applies a fix: in a terminal Ctrl+Enter is Enter.
  Controller controller{u"Tab"};
  size_t firstShown = 0;  // the line scrolls sideways when it is wider than the screen
  int rowsBelow = 1;      // rows drawn under the line last time
  // The quiet form for screen readers: nothing under the line, and typing
  // at its end echoed as a cooked terminal does, without a redraw.
  bool quiet;
  // The line as the quiet form drew it last; nothing when the screen around
  // it changed since (start, Enter, hint, clear, resize): then it is redrawn.
  std::optional<std::u32string> drawn;
  bool cut = false;  // the last keys met the line's limit
  // Inside a bracketed paste: where the pasted text began on the line.
  std::optional<size_t> pasteFrom;
  std::u16string note;  // why there is no result, kept for drawing
  // What Enter left in the scroll-back lately (the line, and what was said
  // under it), to draw again after a resize, and the width drawn at.
  std::deque<std::pair<std::u16string, std::u16string>> transcript;
  int columns = 0;
  std::string out;
};

Controller::Time Now() { return std::chrono::steady_clock::now(); }

// The line changed (or not: the controller keeps the shown result then, so
// Enter keeps the value rnd showed).
void Evaluate(LiveSession& s) { s.controller.Changed(Now(), s.editor.Utf16(), s.cut); }

int WidthBetween(const std::u32string& chars, size_t from, size_t to) {
  int width = 0;
  for (size_t i = from; i < to; ++i) width += Width(chars[i]);
  return width;
}

// `text` in rows of at most `columns` columns, at most `mostRows` of them.
// Words wrap at spaces; a word wider than a row (a long number) is cut, and
// the row that does not hold the rest of it ends in "…": a result cut at the
// screen's edge must not read as another number (1.26765060022823E+3 for
// …E+30), nor a reason lose its end unmarked. The rows are UTF-8.
std::vector<std::string> WrapMarked(std::u16string_view text, int columns, int mostRows) {
  std::u32string chars;
  for (size_t i = 0; i < text.size();) chars += Utf8Codec::NextCodePoint(text, i);
  std::vector<std::string> rows;
  size_t from = 0;
  while (from < chars.size()) {
    std::string row;
    if (WidthBetween(chars, from, chars.size()) <= columns) {
      for (size_t i = from; i < chars.size(); ++i) AppendShown(chars[i], row);
      rows.push_back(std::move(row));
      break;
    }
    const bool last = static_cast<int>(rows.size()) + 1 == mostRows;
    // The most that fits, and the last space within it.
    size_t end = from;
    int used = 0;
    while (end < chars.size() && used + Width(chars[end]) <= columns) used += Width(chars[end++]);
    size_t space = end;
    while (space > from && chars[space] != U' ') --space;
    if (!last && space > from && chars[space] == U' ') {
      for (size_t i = from; i < space; ++i) AppendShown(chars[i], row);
      rows.push_back(std::move(row));
      from = space + 1;
      continue;
    }
    // Room for the mark; at least one character, so that every row moves on.
    used = Width(chars[from]);
    AppendShown(chars[from++], row);
    while (from < chars.size() && used + Width(chars[from]) <= columns - 1) {
      used += Width(chars[from]);
      AppendShown(chars[from++], row);
    }
    Utf8Codec::Append(kCutMark, row);
    rows.push_back(std::move(row));
    if (last) break;
  }
  return rows;
}

// What shows under the line: its result, or (dim) why there is none, or
// what Enter does with a command word.
struct Below {
  std::u16string_view text;
  bool dim = false;
};

Below WhatShowsBelow(LiveSession& s) {
  switch (CommandIn(s.editor.chars())) {
    case Command::Quit: return {u"Enter leaves.", true};
    case Command::Help: return {u"Enter shows the notation.", true};
    case Command::None: break;
  }
  if (!s.controller.result().empty() && !s.cut) return {s.controller.result(), false};
  // A cut line says so with its result, and a failing one why (with the fix key).
  s.note = s.controller.note();
  if (!s.controller.result().empty()) s.note += u" " + s.controller.result();
  // Not faint: a reason must stay readable on light and dark terminals.
  return {s.note, false};
}

// The prompt and the part of the line that fits in `room` columns from
// firstShown on, the rest of the row cleared.
void AppendLine(LiveSession& s, int room, std::string& out) {
  const std::u32string& chars = s.editor.chars();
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
}

// The quiet form's drawing: only the line. Characters added at its end are
// written alone, so a screen reader hears each once, as it was typed.
bool DrawQuiet(LiveSession& s, int room) {
  const std::u32string& chars = s.editor.chars();
  const size_t cursor = s.editor.cursor();
  std::string& out = s.out;
  out.clear();
  const bool appended = s.drawn && s.firstShown == 0 && cursor == chars.size() &&
                        std::u32string_view(chars).starts_with(*s.drawn) &&
                        WidthBetween(chars, 0, chars.size()) < room;
  if (appended) {
    for (size_t i = s.drawn->size(); i < chars.size(); ++i) AppendShown(chars[i], out);
  } else {
    AppendLine(s, room, out);
    s.terminal.CarriageReturn(out);
    s.terminal.ToColumn(kPromptWidth + WidthBetween(chars, s.firstShown, cursor), out);
  }
  s.drawn = chars;
  return out.empty() || s.terminal.Write(out);
}

// Draws the line and what shows under it, clears whatever is left below
// (a resize may leave pieces of longer lines there), and leaves the cursor
// where it is in the edited line.
bool Draw(LiveSession& s) {
  const int columns = s.terminal.Columns();
  s.columns = columns;
  // One column stays free, so no line ever makes the terminal wrap.
  const int room = std::max(1, columns - 1 - kPromptWidth);
  const std::u32string& chars = s.editor.chars();
  const size_t cursor = s.editor.cursor();
  if (WidthBetween(chars, 0, cursor) < room) s.firstShown = 0;
  if (cursor < s.firstShown) s.firstShown = cursor;
  while (s.firstShown < cursor && WidthBetween(chars, s.firstShown, cursor) >= room)
    ++s.firstShown;
  if (s.quiet) return DrawQuiet(s, room);

  std::string& out = s.out;
  out.clear();
  AppendLine(s, room, out);

  const Below below = WhatShowsBelow(s);
  const int mostRows = std::clamp(s.terminal.Rows() - 2, 1, kMostRowsBelow);
  std::vector<std::string> rows = WrapMarked(below.text, std::max(1, columns - 1), mostRows);
  if (rows.empty()) rows.emplace_back();  // the row under the line is cleared all the same
  for (const std::string& row : rows) {
    s.terminal.NextLine(out);
    if (below.dim && !row.empty()) s.terminal.Dim(out);
    out += row;
    if (below.dim && !row.empty()) s.terminal.Normal(out);
    s.terminal.ClearToEndOfLine(out);
  }
  int down = static_cast<int>(rows.size());
  if (!s.terminal.ClearToEndOfScreen(out)) {
    // Without a way to clear the rest of the screen, the rows drawn last time.
    for (; down < s.rowsBelow; ++down) {
      s.terminal.NextLine(out);
      s.terminal.ClearToEndOfLine(out);
    }
  }
  s.rowsBelow = static_cast<int>(rows.size());
  for (int i = 0; i < down; ++i) s.terminal.Up(out);
  s.terminal.CarriageReturn(out);
  s.terminal.ToColumn(kPromptWidth + WidthBetween(chars, s.firstShown, cursor), out);
  return s.terminal.Write(out);
}

// The hint, dim, where the line is, wrapped at spaces; the line is drawn
// again under it.
bool ShowHint(LiveSession& s) {
  s.drawn.reset();
  std::string& out = s.out;
  out.clear();
  s.terminal.CarriageReturn(out);
  s.terminal.ClearBelow(out);
  std::u16string hint;
  for (const char c : std::string(kHint) + "\n") {
    if (c != '\n') {
      hint += static_cast<char16_t>(c);
      continue;
    }
    for (const std::string& row : WrapMarked(hint, std::max(1, s.terminal.Columns() - 1), INT_MAX)) {
      s.terminal.Dim(out);
      out += row;
      s.terminal.Normal(out);
      s.terminal.NextLine(out);
    }
    hint.clear();
  }
  return s.terminal.Write(out);
}

// Enter: the whole line (wrapped by the terminal if need be) and its result,
// or the reason there is none, stay in the scroll-back; a new empty line
// starts under them. A command word is kept without either, and never
// recorded.
bool Commit(LiveSession& s, Command command) {
  std::string& out = s.out;
  out.clear();
  const std::u32string& chars = s.editor.chars();
  if (s.quiet && s.firstShown == 0 && s.drawn == chars &&
      WidthBetween(chars, 0, chars.size()) < std::max(1, s.terminal.Columns() - 1 - kPromptWidth)) {
    // The line is on screen whole: a screen reader is not made to read it again.
    s.terminal.CarriageReturn(out);
    s.terminal.ToColumn(kPromptWidth + WidthBetween(chars, 0, chars.size()), out);
  } else {
    s.terminal.CarriageReturn(out);
    s.terminal.ClearBelow(out);
    out += kPrompt;
    for (const char32_t c : chars) AppendShown(c, out);
  }
  s.terminal.NextLine(out);
  if (command == Command::Help) {
    int lines = 0;
    for (const char c : std::string_view(Pelmor::kNotationReference)) {
      if (c == '\n') {
        s.terminal.NextLine(out);
        ++lines;
      } else {
        out += c;
      }
    }
    // Taller than the screen: say where it begins, which has scrolled away.
    if (lines + 2 > s.terminal.Rows()) {
      out += "(The notation starts " + std::to_string(lines + 1) + " lines up: scroll back to read it.)";
      s.terminal.NextLine(out);
    }
  } else if (command == Command::None) {
    // Enter says the result, or why there is none: what the controller
    // answers, printed as one line the scroll-back keeps.
    const Reaction said = s.controller.Enter(Now());
    s.transcript.emplace_back(s.editor.Utf16(), said.say.value_or(u""));
    if (s.transcript.size() > kTranscriptKept) s.transcript.pop_front();
    if (said.say) {
      // Wrapped as the live view wraps it, so the scroll-back keeps its marks.
      for (const std::string& row : WrapMarked(*said.say, std::max(1, s.terminal.Columns() - 1), INT_MAX)) {
        out += row;
        s.terminal.NextLine(out);
      }
    }
  }
  if (!s.terminal.Write(out)) return false;
  s.editor.Clear();
  s.cut = false;
  s.firstShown = 0;
  s.rowsBelow = 1;
  s.drawn.reset();
  return true;
}

// After the terminal's width changed: a terminal that reflows its lines
// (tmux, VTE, kitty) has moved what was drawn, by an amount no program can
// know, and one that does not has cut it. So the screen is cleared and drawn
// again from the top, with the last entries the scroll-back held, wrapped
// for the new width; the live line is drawn under them.
bool DrawAfterResize(LiveSession& s) {
  std::string& out = s.out;
  out.clear();
  s.terminal.ClearScreen(out);
  const int columns = std::max(1, s.terminal.Columns() - 1);
  // The rows the entries may take: the screen less the live line and the
  // rows under it.
  const int room = std::max(0, s.terminal.Rows() - 1 - kMostRowsBelow);
  std::vector<std::string> rows;
  for (auto entry = s.transcript.rbegin(); entry != s.transcript.rend(); ++entry) {
    const std::u16string line = u"> " + entry->first;
    std::vector<std::string> entryRows = WrapMarked(line, columns, INT_MAX);
    for (std::string& row : WrapMarked(entry->second, columns, INT_MAX)) entryRows.push_back(std::move(row));
    if (static_cast<int>(rows.size() + entryRows.size()) > room) break;
    rows.insert(rows.begin(), entryRows.begin(), entryRows.end());
  }
  for (const std::string& row : rows) {
    out += row;
    s.terminal.NextLine(out);
  }
  s.rowsBelow = 1;
  s.firstShown = 0;
  return s.terminal.Write(out);
}

// Leaves the prompt's line as it is and clears what is under it, where the
// shell's prompt comes next.
bool Leave(LiveSession& s) {
  std::string& out = s.out;
  out.clear();
  s.terminal.NextLine(out);
  s.terminal.ClearBelow(out);
  return s.terminal.Write(out);
}

// Ctrl+C on a typed line: the line stays in the scroll-back marked "^C",
// not entered, and a new empty line starts under it.
bool Interrupted(LiveSession& s) {
  std::string& out = s.out;
  out.clear();
  s.terminal.CarriageReturn(out);
  s.terminal.ClearBelow(out);
  out += kPrompt;
  for (const char32_t c : s.editor.chars()) AppendShown(c, out);
  out += "^C";
  s.terminal.NextLine(out);
  s.firstShown = 0;
  s.rowsBelow = 1;
  s.drawn.reset();
  return s.terminal.Write(out);
}

// What a bracketed paste put on the line (from pasteFrom to the cursor) is
// read into the notation when it fails as it is: a price or a figure from
// a spreadsheet, not a typing mistake.
void ReadPasted(LiveSession& s) {
  if (!s.pasteFrom) return;
  Evaluate(s);
  const size_t to = s.editor.Utf16Cursor();
  if (*s.pasteFrom >= to) return;
  if (const auto edit = s.controller.Pasted(Now(), *s.pasteFrom, to)) {
    std::u16string text = s.editor.Utf16();
    text.replace(edit->from, edit->to - edit->from, edit->text);
    s.editor.Set(text);
  }
}

enum class Step { Go, Quit, Left, Failed };

Step Apply(LiveSession& s, const KeyPress& press) {
  LineEditor& e = s.editor;
  // Keys earlier in the same read may have changed the line: the controller
  // answers for the line as it is now.
  if (press.key == Key::Up || press.key == Key::Down || press.key == Key::Fix) Evaluate(s);
  switch (press.key) {
    case Key::Char:
      if (!e.Insert(press.character)) s.cut = true;
      break;
    case Key::Left: e.Left(); break;
    case Key::Right: e.Right(); break;
    case Key::Home: e.Home(); break;
    case Key::End: e.End(); break;
    case Key::Backspace: e.Backspace(); break;
    case Key::Delete: e.Delete(); break;
    case Key::KillToEnd: e.KillToEnd(); break;
    case Key::KillToStart: e.KillToStart(); break;
    case Key::KillWord: e.KillWordBefore(); break;
    case Key::Interrupt:
      // On an empty line, where it has nothing to drop, how to leave;
      // else the line stays in view marked ^C, as a shell leaves it.
      if (e.empty() ? !ShowHint(s) : !Interrupted(s)) return Step::Failed;
      e.Clear();
      break;
    case Key::WordLeft: e.WordLeft(); break;
    case Key::WordRight: e.WordRight(); break;
    case Key::PasteStart: s.pasteFrom = e.Utf16Cursor(); break;
    case Key::PasteEnd:
      ReadPasted(s);
      s.pasteFrom.reset();
      break;
    case Key::Up:
    case Key::Down: {
      s.cut = false;
      const Reaction recalled = press.key == Key::Up ? s.controller.Older(Now()) : s.controller.Newer(Now());
      if (recalled.line) e.Set(*recalled.line);
      break;
    }
    case Key::Fix:
      if (const auto fix = s.controller.fix()) {
        std::u16string text = e.Utf16();
        text.replace(fix->from, fix->to - fix->from, fix->text);
        e.Set(text);
      }
      break;
    case Key::EndOfInput:
      if (e.empty()) return Step::Quit;
      e.Delete();
      break;
    case Key::Redraw: {
      std::string clear;
      s.terminal.ClearScreen(clear);
      s.drawn.reset();
      if (!s.terminal.Write(clear)) return Step::Failed;
      break;
    }
    case Key::Enter: {
      // A pasted line is read into the notation before it is entered.
      if (s.pasteFrom) ReadPasted(s);
      const Command command = CommandIn(e.chars());
      Evaluate(s);
      if (!Commit(s, command)) return Step::Failed;
      if (s.pasteFrom) s.pasteFrom = 0;  // the paste's next line
      if (command == Command::Quit) return Step::Left;
      break;
    }
  }
  return Step::Go;
}

int Run(LiveSession& s) {
  if (!ShowHint(s)) return kExitTrouble;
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
        s.drawn.reset();
        // (the quiet form only redraws its line: a screen reader would read
        // a whole screen drawn again)
        if (!s.quiet && s.terminal.Columns() != s.columns && !DrawAfterResize(s)) return kExitTrouble;
        break;
      case Terminal::Input::Timeout:
        s.decoder.Flush();
        break;
      case Terminal::Input::Bytes:
        s.decoder.Feed(bytes, keys);
        break;
    }
    // Keys that came together (a paste) are applied together and drawn once;
    // whether they met the line's limit is said until the next keys.
    if (!keys.empty()) s.cut = false;
    for (const KeyPress& press : keys) {
      const Step step = Apply(s, press);
      if (step == Step::Quit) return Leave(s) ? kExitAllEvaluated : kExitTrouble;
      if (step == Step::Left) return kExitAllEvaluated;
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
  // The environment variable lets a screen-reader user have the quiet form
  // wherever pelmor-cli is started, by scripts and aliases too.
  LiveSession live(terminal, options.screenReader || std::getenv("PELMOR_SCREEN_READER") != nullptr);
  // Read before the terminal turns raw, so a report about the file reads
  // as a normal message.
  live.controller.UseHistoryFile(HistoryFile::ForUser("pelmor-cli"));
  terminal.AddKeySequences(live.decoder);
  UseUtf8CharacterWidths();
  if (!terminal.EnterRaw()) return std::nullopt;
  const int status = Run(live);
  terminal.Restore();
  return status;
}

}  // namespace PelmorCli
