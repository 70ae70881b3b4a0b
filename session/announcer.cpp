// announcer.cpp - the announcement rule every front end shares.
#include "announcer.h"

void Announcer::Changed(Clock::time_point at, std::u16string_view result,
                        std::u16string_view reason) {
  // A line without a result waits for Enter: no timer for it.
  pending_ = !result.empty();
  due_ = at + kPause;
  // Emptied: a new calculation starts, and its result is worth hearing even
  // if it equals the last one.
  if (result.empty() && reason.empty()) spoken_.clear();
}

std::optional<std::u16string_view> Announcer::Enter(std::u16string_view result,
                                                    std::u16string_view reason) {
  pending_ = false;
  return Say(result.empty() ? reason : result);
}

std::optional<std::u16string_view> Announcer::Tick(Clock::time_point now,
                                                   std::u16string_view result) {
  if (!pending_ || now < due_) return std::nullopt;
  pending_ = false;
  return Say(result);
}

std::u16string_view Announcer::Asked(std::u16string_view text) {
  pending_ = false;
  spoken_.assign(text);
  return spoken_;
}

std::optional<std::u16string_view> Announcer::Say(std::u16string_view text) {
  if (text.empty() || text == spoken_) return std::nullopt;
  spoken_.assign(text);
  return std::u16string_view(spoken_);
}
