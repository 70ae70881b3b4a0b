// controller.h - what every front end shows and says, event by event.
//
// The Qt window, the Win32 window, the live terminal and the web page each
// keep one Controller. They turn their events into its calls (the line
// changed, text arrived from outside, Enter, Up, Down, Copy, the help key,
// the fix key, their timer fired) and then show what it says: the line,
// the caption under it, the reason or sign beside it, the note for tooltips
// and accessible descriptions, and the text to announce. Nothing here knows
// a toolkit, and time is handed in, never read, so one table test drives
// every front end's behaviour with a fake clock.
//
// The announcement rule, the same everywhere: a result is said once the
// typing pauses for kPause, never twice in a row for pauses alone; a line
// that cannot be evaluated says nothing while it is typed (its reason
// appears in view after the pause, for the windows and the page). Every
// request is answered, even with what was said before: Enter says the
// result or the reason, the help key the same, Up and Down the recalled
// line and then its result or reason, Copy what it copied. A cut line says
// so with its result.
#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "evaluation.h"
#include "history.h"
#include "history_file.h"

// Replace [from, to) of the line by `text`, as one step undo can take back.
struct LineEdit {
  size_t from = 0;
  size_t to = 0;
  std::u16string text;
};

// What a front end does after an event, besides showing the controller's
// state again.
struct Reaction {
  std::optional<std::u16string> line;  // show this line instead, the cursor at its end
  std::optional<LineEdit> edit;        // or change the line so (undoably)
  bool selectAll = false;              // select the whole line (Enter)
  std::optional<std::u16string> say;   // announce this now
  std::optional<std::u16string> copy;  // put this on the clipboard
  bool showReference = false;          // open the notation's reference
};

// Where a change from `before` to `after` put new text: [first, second) of
// `after`, between the unchanged start and end (for Pasted).
std::pair<size_t, size_t> InsertedRange(std::u16string_view before, std::u16string_view after);

// A reaction that only changes the line (a pasted text read anew).
inline Reaction EditOnly(std::optional<LineEdit> edit) {
  Reaction reaction;
  reaction.edit = std::move(edit);
  return reaction;
}

class Controller {
 public:
  using Clock = std::chrono::steady_clock;
  using Time = Clock::time_point;
  // Long enough to fall between two keystrokes of steady typing, short
  // enough to feel like an answer.
  static constexpr std::chrono::milliseconds kPause{500};
  // How long a sign such as "Copied 42" stays in view.
  static constexpr std::chrono::milliseconds kSignLasts{2000};
  // What an empty line shows greyed in the box: what to type, where help is.
  static constexpr std::u16string_view kLinePlaceholder = u"Type an expression, e.g. 2*(3+4)^2 (F1: help)";

  // `fixKey` names the key that applies a certain fix ("Ctrl+Enter"); the
  // reason says it. Empty: the front end offers none.
  explicit Controller(std::u16string fixKey = u"Ctrl+Enter");

  // Keeps the history in `file` from now on, starting from its entries.
  void UseHistoryFile(HistoryFile file);
  // The entries, for a front end that stores them itself (the web page).
  const std::vector<std::u16string>& historyEntries() const { return history_.entries(); }
  void ReplaceHistory(std::vector<std::u16string> entries) { history_.Replace(std::move(entries)); }

  // --- events ---

  // The line is now `line` (typed, deleted, cut, undone, or set from a
  // Reaction: a line equal to the current one changes nothing, so rnd keeps
  // the value shown). `cut`: the box cut this change at Limits::kLongestLine.
  void Changed(Time now, std::u16string_view line, bool cut = false);
  // Text from outside (a paste or a drop) was put at [from, to) of the line
  // Changed just reported. When it fails as it is and reads certainly as
  // the notation, the edit to make.
  std::optional<LineEdit> Pasted(Time now, size_t from, size_t to);
  // A whole line from outside (a link, a command line): read into the
  // notation and cut to the limit. Shows it at once.
  Reaction Arrived(Time now, std::u16string_view text);
  Reaction Enter(Time now);
  Reaction Older(Time now);  // Up
  Reaction Newer(Time now);  // Down
  Reaction Copy(Time now);
  Reaction Help(Time now);   // F1
  Reaction Fix(Time now);    // the fix key
  Reaction Tick(Time now);   // the front end's timer
  // When Tick is wanted next; nothing: no timer should run.
  std::optional<Time> due() const;

  // --- what to show ---

  const std::u16string& line() const { return evaluation_.line(); }
  // The result as the engine returned it; empty when there is none.
  const std::u16string& result() const { return evaluation_.result(); }
  // Under the line: the result, or the banner.
  std::u16string_view caption() const;
  // Why there is no result, now (empty while there is one, and for an empty
  // line): the terminal shows it at once, the windows as the note.
  std::u16string_view reason() const { return evaluation_.reason(); }
  // The second line the windows and the page show in view: a sign while
  // one lasts, else what the note says once the typing paused.
  std::u16string secondLine() const;
  // For tooltips and accessible descriptions: that the line was cut, and
  // why there is no result, with the fix key where a fix is certain.
  std::u16string note() const;
  // The fix the fix key would make, or nothing.
  std::optional<LineEdit> fix() const;
  bool wasCut() const { return cut_; }

 private:
  std::u16string ReasonWithKey() const;
  // `text` after the note that the line was cut, when it was.
  std::u16string AfterCutNote(std::u16string text) const;
  std::u16string ResultOrReason() const;
  void Recall(std::optional<std::u16string> line, Time now, Reaction& reaction);
  std::optional<std::u16string> Say(std::u16string text, bool request);

  Evaluation evaluation_;
  History history_;
  HistoryFile historyFile_;
  std::u16string fixKey_;
  bool cut_ = false;
  // The pause: when it ends, and whether the line changed since it last ended.
  Time pauseEnds_{};
  bool pausePending_ = false;
  bool paused_ = true;  // no typing since the last pause ended: the reason shows
  std::u16string spoken_;  // said last after a pause, so a pause does not repeat it
  std::u16string sign_;
  Time signEnds_{};
};
