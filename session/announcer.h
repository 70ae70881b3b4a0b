// announcer.h - when a screen reader is told the result, and what it hears.
//
// Every front end feeds one Announcer with the same events (the line
// changed, Enter, its timer fired) and speaks what it answers, so a
// screen-reader user hears every window, the terminal and the web page
// alike. Time is handed in, never read here, so the timing is testable.
//
// The rule: a result is announced once the typing pauses for kPause, and at
// once on Enter; the same text is never said twice in a row; a line that
// cannot be evaluated is explained only on Enter, not while it is still
// half typed; and whatever the typing rate, a pause brings at most one
// announcement. Nothing is pending, and no timer needed, while idle.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

class Announcer {
 public:
  using Clock = std::chrono::steady_clock;
  // Long enough to fall between two keystrokes of steady typing, short
  // enough to feel like an answer.
  static constexpr std::chrono::milliseconds kPause{500};

  // The line changed at `at` and now shows `result`, or `reason` why there
  // is none (both empty for an empty line).
  void Changed(Clock::time_point at, std::u16string_view result, std::u16string_view reason);
  // Enter: the result, or the reason when there is none, to announce now.
  std::optional<std::u16string_view> Enter(std::u16string_view result, std::u16string_view reason);
  // The front end's timer fired at `now`: what to announce, if the pause is
  // over. `result` is the line's result now, so it is never one behind.
  std::optional<std::u16string_view> Tick(Clock::time_point now, std::u16string_view result);

  // The user asked for the result or the reason (F1): `text` is said now,
  // even if it was said before, and counts as said for what follows.
  std::u16string_view Asked(std::u16string_view text);

  // When the next Tick is wanted, or nothing: then no timer should run.
  std::optional<Clock::time_point> due() const {
    if (!pending_) return std::nullopt;
    return due_;
  }

 private:
  std::optional<std::u16string_view> Say(std::u16string_view text);

  bool pending_ = false;
  Clock::time_point due_{};
  std::u16string spoken_;  // what was announced last, so it is not repeated
};
