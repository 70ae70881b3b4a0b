// session.h - one calculator session, whatever shows it: the line being
// typed, its result or why there is none, and the history of entered lines.
//
// The windows, the terminal mode and the web page each keep one Session and
// only show what it says: they hand it the whole line on every change, show
// caption() and reason(), and ask it what Enter, Up, Down and Copy do. No
// toolkit and no window names here, so every front end answers alike.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "copy_text.h"
#include "history.h"
#include "history_file.h"

namespace Module1 {
struct EvaluatorState;
}

class Session {
 public:
  Session();
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // Evaluates `line` exactly as typed (no trimming) and keeps its result,
  // or why there is none. `variables` and `variableCount` go to the engine
  // unchanged, for var(i); a front end that offers none passes nothing.
  void Evaluate(std::u16string_view line, std::span<const std::u16string> variables = {},
                int32_t variableCount = 0);

  // The result of the last line as the engine returned it; empty when the
  // line cannot be evaluated.
  const std::u16string& result() const { return result_; }
  // Why the last line has no result: one short sentence quoting it. Empty
  // while it evaluates, and for an empty line, which is the resting state.
  const std::u16string& reason() const { return reason_; }
  // What to show under the line: the result, or the banner when there is none.
  std::u16string_view caption() const;
  // What Copy puts on the clipboard: the result shown, in the form the
  // calculator (and a spreadsheet) reads back (copy_text.h), or nothing
  // (empty) while the banner shows.
  std::u16string ResultToCopy() const { return CopyTextOf(result_); }

  // Keeps the history in `file` from now on, starting from its entries.
  // Without a call the history lives only as long as the session.
  void UseHistoryFile(HistoryFile file);

  // Replaces the entries, for a front end that stores the history itself
  // (the web page, in the browser's storage shared by its tabs); starts the
  // walk afresh.
  void ReplaceHistory(std::vector<std::u16string> entries) { history_.Replace(std::move(entries)); }

  // Enter: records `line` (not an empty one, nor one longer than the file
  // can hold); the front end keeps showing it and its result.
  void Enter(std::u16string_view line);
  // Up and Down: the line to show instead of `shown`, or nothing to leave
  // it as it is.
  std::optional<std::u16string> Older(std::u16string_view shown) { return history_.Older(shown); }
  std::optional<std::u16string> Newer() { return history_.Newer(); }
  const History& history() const { return history_; }

 private:
  std::u16string result_;
  std::u16string reason_;
  std::unique_ptr<Module1::EvaluatorState> state_;  // buffers reused on every keystroke
  History history_;
  HistoryFile historyFile_;
};
