// controller.cpp - the decisions every front end shares: what the line
// shows, when the reason comes into view, and what is said and when.
#include "controller.h"

#include <algorithm>

#include "copy_text.h"
#include "history_format.h"
#include "session_limits.h"
#include "outside_text.h"
#include "product_info.h"

namespace {

constexpr std::u16string_view kCutNote =
    u"The text was cut to 32,767 characters, the most the line holds.";

// Inside a function's or a group's parentheses a comma separates
// arguments, so text pasted there is taken as it is.
bool InsideParentheses(std::u16string_view line, size_t at) {
  int depth = 0;
  for (size_t i = 0; i < at && i < line.size(); ++i) {
    if (line[i] == u'(') ++depth;
    if (line[i] == u')' && depth > 0) --depth;
  }
  return depth > 0;
}

}  // namespace

std::pair<size_t, size_t> InsertedRange(std::u16string_view before, std::u16string_view after) {
  size_t head = 0;
  while (head < before.size() && head < after.size() && before[head] == after[head]) ++head;
  size_t tail = 0;
  while (tail < before.size() - head && tail < after.size() - head &&
         before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
    ++tail;
  return {head, after.size() - tail};
}

Controller::Controller(std::u16string fixKey) : fixKey_(std::move(fixKey)) {
  // The banner shows from the first moment.
  evaluation_.Evaluate(u"");
}

void Controller::UseHistoryFile(HistoryFile file) {
  historyFile_ = std::move(file);
  history_.Replace(LoadHistory(historyFile_));
}

void Controller::Changed(Time now, std::u16string_view line, bool cut) {
  if (line == evaluation_.line() && cut == cut_) return;
  cut_ = cut;
  sign_.clear();
  if (line != evaluation_.line()) evaluation_.Evaluate(line);
  if (line.empty()) {
    // A new calculation starts: its result is worth hearing even if it
    // equals the last one.
    spoken_.clear();
    pausePending_ = false;
    paused_ = true;
    return;
  }
  paused_ = false;
  pausePending_ = true;
  pauseEnds_ = now + kPause;
}

std::optional<LineEdit> Controller::Pasted(Time, size_t from, size_t to) {
  const std::u16string& text = evaluation_.line();
  if (!evaluation_.result().empty() || from >= to || to > text.size() || InsideParentheses(text, from))
    return std::nullopt;
  const std::u16string_view pasted = std::u16string_view(text).substr(from, to - from);
  std::u16string read = ReadOutsideText(pasted);
  // Read longer (pi for π) past what the line holds, it stays as pasted.
  if (read == pasted || text.size() - pasted.size() + read.size() > Limits::kLongestLine) return std::nullopt;
  return LineEdit{from, to, std::move(read)};
}

Reaction Controller::Arrived(Time now, std::u16string_view text) {
  std::u16string read = ReadOutsideText(text);
  const bool cut = read.size() > Limits::kLongestLine;
  if (cut) read.resize(Limits::kLongestLine);
  Changed(now, read, cut);
  Reaction reaction;
  reaction.line = std::move(read);
  return reaction;
}

Reaction Controller::Enter(Time now) {
  const std::u16string& text = evaluation_.line();
  // A longer line would make the history file unreadable for every program sharing it.
  if (!text.empty() && text.size() <= HistoryFormat::kMaxEntryLength) {
    history_.Record(text);
    // The file also brings the entries other windows and terminals added.
    std::vector<std::u16string> entries;
    if (SaveToHistory(historyFile_, text, entries)) history_.Replace(std::move(entries));
  }
  pausePending_ = false;
  paused_ = true;
  (void)now;
  Reaction reaction;
  reaction.selectAll = true;
  reaction.say = Say(ResultOrReason(), true);
  return reaction;
}

void Controller::Recall(std::optional<std::u16string> text, Time now, Reaction& reaction) {
  if (!text) return;
  Changed(now, *text);
  // Heard at once, so nothing is pending; the reason shows at once too.
  pausePending_ = false;
  paused_ = true;
  std::u16string said = text->empty() ? u"Empty line" : *text;
  if (!result().empty()) {
    said += u" = ";
    said += result();
  } else if (!reason().empty()) {
    said += u": ";
    said += ReasonWithKey();
  }
  reaction.say = Say(std::move(said), true);
  reaction.line = std::move(*text);
}

Reaction Controller::Older(Time now) {
  Reaction reaction;
  Recall(history_.Older(evaluation_.line()), now, reaction);
  if (!reaction.line) reaction.say = Say(u"No older line", true);
  return reaction;
}

Reaction Controller::Newer(Time now) {
  Reaction reaction;
  Recall(history_.Newer(), now, reaction);
  if (!reaction.line) reaction.say = Say(u"No newer line", true);
  return reaction;
}

Reaction Controller::Copy(Time now) {
  Reaction reaction;
  std::u16string text = CopyTextOf(result());
  // While the banner shows there is nothing to copy: the clipboard keeps what it has.
  sign_ = text.empty() ? u"Nothing to copy" : u"Copied " + text;
  signEnds_ = now + kSignLasts;
  reaction.say = Say(sign_, true);
  if (!text.empty()) {
    reaction.copy = std::move(text);
    // "Copied 42" said the result: the pause has nothing to add.
    pausePending_ = false;
    paused_ = true;
  }
  return reaction;
}

Reaction Controller::Help(Time) {
  Reaction reaction;
  pausePending_ = false;
  paused_ = true;
  if (evaluation_.explanation().kind == Module1::FailureKind::EmptyText) {
    reaction.showReference = true;
    return reaction;
  }
  reaction.say = Say(ResultOrReason(), true);
  return reaction;
}

Reaction Controller::Fix(Time) {
  Reaction reaction;
  reaction.edit = fix();
  if (!reaction.edit) reaction.say = Say(u"Nothing to fix", true);
  return reaction;
}

Reaction Controller::Tick(Time now) {
  Reaction reaction;
  if (!sign_.empty() && now >= signEnds_) sign_.clear();
  if (pausePending_ && now >= pauseEnds_) {
    pausePending_ = false;
    paused_ = true;
    // A failing line says nothing: it may be half typed. Its reason comes
    // into view, and is said on request.
    if (!result().empty()) reaction.say = Say(ResultOrReason(), false);
  }
  return reaction;
}

std::optional<Controller::Time> Controller::due() const {
  std::optional<Time> when;
  if (pausePending_) when = pauseEnds_;
  if (!sign_.empty()) when = when ? std::min(*when, signEnds_) : signEnds_;
  return when;
}

std::u16string_view Controller::caption() const {
  if (result().empty()) return Pelmor::kBanner;
  return result();
}

std::optional<LineEdit> Controller::fix() const {
  const Module1::FailureExplanation& why = evaluation_.explanation();
  if (why.fix.empty() || why.position < 1) return std::nullopt;
  const size_t from = static_cast<size_t>(why.position - 1);
  const size_t to = std::min(line().size(), from + static_cast<size_t>(why.length));
  return LineEdit{from, to, why.fix};
}

std::u16string Controller::ReasonWithKey() const {
  std::u16string text(reason());
  if (text.empty() || fixKey_.empty()) return text;
  if (const auto edit = fix()) {
    if (text.back() != u'.') text += u'.';
    text += u" Press " + fixKey_ + u" to write " + edit->text + u".";
  }
  return text;
}

std::u16string Controller::AfterCutNote(std::u16string text) const {
  if (!cut_) return text;
  return text.empty() ? std::u16string(kCutNote) : std::u16string(kCutNote) + u' ' + text;
}

std::u16string Controller::ResultOrReason() const {
  return AfterCutNote(result().empty() ? ReasonWithKey() : result());
}

std::u16string Controller::note() const { return AfterCutNote(ReasonWithKey()); }

std::u16string Controller::secondLine() const {
  if (!sign_.empty()) return sign_;
  return AfterCutNote(paused_ ? ReasonWithKey() : std::u16string());
}

std::optional<std::u16string> Controller::Say(std::u16string text, bool request) {
  if (text.empty() || (!request && text == spoken_)) return std::nullopt;
  spoken_ = text;
  return text;
}
