// binding.cpp - the session core for JavaScript: a small C interface over one
// Controller (the page) and one Evaluation (the Node filter).
//
// Texts cross as UTF-16 code units in the module's memory, exactly as a
// JavaScript string holds them (unpaired surrogates included), so the page
// hands the engine what was typed without any conversion. The caller writes
// a text into the room pelmor_input gives, then calls the function that
// reads it; a function that answers with a text leaves it for
// pelmor_output_data / pelmor_output_length, valid until the next call.
// Times are the page's clock, performance.now(), in milliseconds.
#include <emscripten/emscripten.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "controller.h"
#include "evaluation.h"
#include "session_limits.h"
#include "notation_reference.h"

namespace {

// What the page keeps between calls: its controller, the filter's
// evaluation, the last event's reaction and the texts crossing over.
struct Page {
  Controller controller;
  Evaluation filter;
  Reaction reaction;
  std::u16string input;
  std::u16string output;
  std::vector<std::u16string> pendingHistory;  // the stored history, while it is handed over
};

Page& ThePage() {
  static Page page;
  return page;
}

Controller::Time At(double milliseconds) {
  return Controller::Time(std::chrono::duration_cast<Controller::Clock::duration>(
      std::chrono::duration<double, std::milli>(milliseconds)));
}

void Put(std::u16string_view text) { ThePage().output.assign(text); }

// What the reaction holds, as bits for the page: 1 a line, 2 an edit,
// 4 select all, 8 something to say, 16 something to copy, 32 the reference.
int Keep(Reaction reaction) {
  Page& page = ThePage();
  page.reaction = std::move(reaction);
  const Reaction& r = page.reaction;
  return (r.line ? 1 : 0) | (r.edit ? 2 : 0) | (r.selectAll ? 4 : 0) | (r.say ? 8 : 0) |
         (r.copy ? 16 : 0) | (r.showReference ? 32 : 0);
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

// The longest line; the page's box and the filter keep to it.
EMSCRIPTEN_KEEPALIVE uint32_t pelmor_longest_line() { return Limits::kLongestLine; }

// The notation's reference (ASCII), into the output.
EMSCRIPTEN_KEEPALIVE void pelmor_reference() {
  const std::string_view text = Pelmor::kNotationReference;
  ThePage().output.assign(text.begin(), text.end());
}

// --- the filter: one line at a time, the reason only when asked ---

// Evaluates the input; 1 when it has a result, then in the output.
EMSCRIPTEN_KEEPALIVE int pelmor_evaluate() {
  if (!ThePage().filter.Evaluate(ThePage().input)) return 0;
  Put(ThePage().filter.result());
  return 1;
}
// Why the last line cannot be evaluated, as pelmor-cli's filter says it.
EMSCRIPTEN_KEEPALIVE void pelmor_explanation() { Put(ThePage().filter.explanation().message); }

// --- the page's events; each answers the reaction's bits ---

EMSCRIPTEN_KEEPALIVE void pelmor_changed(double now, int cut) {
  ThePage().controller.Changed(At(now), ThePage().input, cut != 0);
}
EMSCRIPTEN_KEEPALIVE int pelmor_pasted(double now, uint32_t from, uint32_t to) {
  return Keep(EditOnly(ThePage().controller.Pasted(At(now), from, to)));
}
EMSCRIPTEN_KEEPALIVE int pelmor_arrived(double now) {
  return Keep(ThePage().controller.Arrived(At(now), ThePage().input));
}
EMSCRIPTEN_KEEPALIVE int pelmor_enter(double now) { return Keep(ThePage().controller.Enter(At(now))); }
EMSCRIPTEN_KEEPALIVE int pelmor_older(double now) { return Keep(ThePage().controller.Older(At(now))); }
EMSCRIPTEN_KEEPALIVE int pelmor_newer(double now) { return Keep(ThePage().controller.Newer(At(now))); }
EMSCRIPTEN_KEEPALIVE int pelmor_copy(double now) { return Keep(ThePage().controller.Copy(At(now))); }
EMSCRIPTEN_KEEPALIVE int pelmor_help(double now) { return Keep(ThePage().controller.Help(At(now))); }
EMSCRIPTEN_KEEPALIVE int pelmor_fix(double now) { return Keep(ThePage().controller.Fix(At(now))); }
EMSCRIPTEN_KEEPALIVE int pelmor_tick(double now) { return Keep(ThePage().controller.Tick(At(now))); }

// The last reaction's parts, into the output.
EMSCRIPTEN_KEEPALIVE void pelmor_reaction_line() { Put(ThePage().reaction.line.value_or(u"")); }
EMSCRIPTEN_KEEPALIVE void pelmor_reaction_say() { Put(ThePage().reaction.say.value_or(u"")); }
EMSCRIPTEN_KEEPALIVE void pelmor_reaction_copy() { Put(ThePage().reaction.copy.value_or(u"")); }
EMSCRIPTEN_KEEPALIVE void pelmor_reaction_edit_text() {
  Put(ThePage().reaction.edit ? std::u16string_view(ThePage().reaction.edit->text) : u"");
}
EMSCRIPTEN_KEEPALIVE uint32_t pelmor_reaction_edit_from() {
  return ThePage().reaction.edit ? static_cast<uint32_t>(ThePage().reaction.edit->from) : 0;
}
EMSCRIPTEN_KEEPALIVE uint32_t pelmor_reaction_edit_to() {
  return ThePage().reaction.edit ? static_cast<uint32_t>(ThePage().reaction.edit->to) : 0;
}

// --- what the page shows ---

EMSCRIPTEN_KEEPALIVE void pelmor_caption() { Put(ThePage().controller.caption()); }
EMSCRIPTEN_KEEPALIVE void pelmor_second_line() { Put(ThePage().controller.secondLine()); }
EMSCRIPTEN_KEEPALIVE void pelmor_note() { Put(ThePage().controller.note()); }
EMSCRIPTEN_KEEPALIVE int pelmor_has_result() { return ThePage().controller.result().empty() ? 0 : 1; }
// When the timer should fire next, or -1 for no timer.
EMSCRIPTEN_KEEPALIVE double pelmor_due() {
  const auto due = ThePage().controller.due();
  if (!due) return -1;
  return std::chrono::duration<double, std::milli>(due->time_since_epoch()).count();
}

// --- the history, which the page keeps in the browser's storage ---

// Handed over one entry at a time (oldest first), each from the input,
// then put in place at once.
EMSCRIPTEN_KEEPALIVE void pelmor_history_add() { ThePage().pendingHistory.push_back(ThePage().input); }
EMSCRIPTEN_KEEPALIVE void pelmor_history_replace() {
  ThePage().controller.ReplaceHistory(std::move(ThePage().pendingHistory));
  ThePage().pendingHistory.clear();
}
EMSCRIPTEN_KEEPALIVE uint32_t pelmor_history_count() {
  return static_cast<uint32_t>(ThePage().controller.historyEntries().size());
}
EMSCRIPTEN_KEEPALIVE void pelmor_history_entry(uint32_t index) {
  const auto& entries = ThePage().controller.historyEntries();
  Put(index < entries.size() ? std::u16string_view(entries[index]) : u"");
}

}  // extern "C"
