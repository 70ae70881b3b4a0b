// binding.cpp - the session core for JavaScript: a small C interface over one
// Session, for the web page and the Node filter.
//
// Texts cross as UTF-16 code units in the module's memory, exactly as a
// JavaScript string holds them (unpaired surrogates included), so the page
// hands the engine what was typed without any conversion. The caller writes
// a text into the room pelmor_input gives, then calls the function that
// reads it; a function that answers with a text leaves it for
// pelmor_output_data / pelmor_output_length, valid until the next call.
#include <emscripten/emscripten.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "announcer.h"
#include "explain_failure.h"
#include "expression_limit.h"
#include "session.h"

namespace {

// What the page keeps between calls: its one session, when a screen reader
// hears the result (as in every front end), and the texts crossing over.
struct Page {
  Session session;
  Announcer announcer;
  std::u16string input;
  std::u16string output;
  std::vector<std::u16string> pendingHistory;  // the stored history, while it is handed over
};

Page& ThePage() {
  static Page page;
  return page;
}

// The page's clock (performance.now(), milliseconds) as the announcer's.
Announcer::Clock::time_point At(double milliseconds) {
  return Announcer::Clock::time_point(std::chrono::duration_cast<Announcer::Clock::duration>(
      std::chrono::duration<double, std::milli>(milliseconds)));
}

// 1 with `text` in the output, or 0 when there is none.
template <class Text>
int Give(const std::optional<Text>& text) {
  if (!text) return 0;
  ThePage().output.assign(*text);
  return 1;
}

}  // namespace

extern "C" {

// Room for a text of `length` units; the caller fills it.
EMSCRIPTEN_KEEPALIVE char16_t* pelmor_input(uint32_t length) {
  ThePage().input.resize(length);
  return ThePage().input.data();
}

EMSCRIPTEN_KEEPALIVE const char16_t* pelmor_output_data() { return ThePage().output.data(); }
EMSCRIPTEN_KEEPALIVE uint32_t pelmor_output_length() {
  return static_cast<uint32_t>(ThePage().output.size());
}

// The longest line the engine reads; the filter refuses longer ones as pelmor-cli does.
EMSCRIPTEN_KEEPALIVE uint32_t pelmor_longest_expression() { return Module1::kLongestExpression; }

// Evaluates the input; 1 when it has a result.
EMSCRIPTEN_KEEPALIVE int pelmor_evaluate() {
  ThePage().session.Evaluate(ThePage().input);
  return ThePage().session.result().empty() ? 0 : 1;
}

// The texts of the last evaluation, into the output.
EMSCRIPTEN_KEEPALIVE void pelmor_caption() { ThePage().output = ThePage().session.caption(); }
EMSCRIPTEN_KEEPALIVE void pelmor_reason() { ThePage().output = ThePage().session.reason(); }
EMSCRIPTEN_KEEPALIVE void pelmor_result_to_copy() { ThePage().output = ThePage().session.ResultToCopy(); }

// Why the input cannot be evaluated, as pelmor-cli's filter says it: the
// empty line too, which the page shows as its resting state instead.
EMSCRIPTEN_KEEPALIVE void pelmor_explanation() {
  ThePage().output = Module1::ExplainFailure(ThePage().input, {}, 0, false).message;
}

// Enter with the input as the line.
EMSCRIPTEN_KEEPALIVE void pelmor_enter() { ThePage().session.Enter(ThePage().input); }
// Up with the input as the shown line, and Down: 1 and the line to show in
// the output, or 0 to leave the shown line as it is.
EMSCRIPTEN_KEEPALIVE int pelmor_older() { return Give(ThePage().session.Older(ThePage().input)); }
EMSCRIPTEN_KEEPALIVE int pelmor_newer() { return Give(ThePage().session.Newer()); }

// The stored history, handed over one entry at a time (oldest first), each
// from the input, then put in place at once.
EMSCRIPTEN_KEEPALIVE void pelmor_history_add() { ThePage().pendingHistory.push_back(ThePage().input); }
EMSCRIPTEN_KEEPALIVE void pelmor_history_replace() {
  ThePage().session.ReplaceHistory(std::move(ThePage().pendingHistory));
  ThePage().pendingHistory.clear();
}
// The entries, oldest first, to store after Enter.
EMSCRIPTEN_KEEPALIVE uint32_t pelmor_history_count() {
  return static_cast<uint32_t>(ThePage().session.history().entries().size());
}
EMSCRIPTEN_KEEPALIVE void pelmor_history_entry(uint32_t index) {
  const auto& entries = ThePage().session.history().entries();
  if (index < entries.size()) ThePage().output = entries[index];
  else ThePage().output.clear();
}

// Announcements: the line changed at `now` (after pelmor_evaluate), Enter,
// and the page's timer; 1 and the text to announce in the output, or 0.
EMSCRIPTEN_KEEPALIVE void pelmor_announce_changed(double now) {
  ThePage().announcer.Changed(At(now), ThePage().session.result(), ThePage().session.reason());
}
EMSCRIPTEN_KEEPALIVE int pelmor_announce_enter() {
  return Give(ThePage().announcer.Enter(ThePage().session.result(), ThePage().session.reason()));
}
EMSCRIPTEN_KEEPALIVE int pelmor_announce_tick(double now) {
  return Give(ThePage().announcer.Tick(At(now), ThePage().session.result()));
}
// When the timer should fire next (the page's clock), or -1 for no timer.
EMSCRIPTEN_KEEPALIVE double pelmor_announce_due() {
  const auto due = ThePage().announcer.due();
  if (!due) return -1;
  return std::chrono::duration<double, std::milli>(due->time_since_epoch()).count();
}

}  // extern "C"
