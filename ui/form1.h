// form1.h - the calculator window, free of any toolkit: its names over the
// shared Session.
//
// The Win32 and the Qt window both own one Form1 and call Text1_Change with
// the edit box's whole text on every change; they show the caption it
// returns in Label1. Neither front end decides anything about results: the
// Session behind Form1 does, and decides Enter, Up and Down in Text1 and
// copying the result too.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "session.h"

class Form1 {
 public:
  // The Change handler of Text1: evaluates `text` unchanged (no trimming) and
  // returns the caption for Label1: the result as the engine returned it, or
  // the banner when there is none. `cut` says that this change was cut to
  // the box's limit (a paste longer than it holds).
  std::u16string Text1_Change(std::u16string_view text, bool cut = false);

  const std::u16string& lastResult() const { return session_.result(); }

  // Why the text of the last Text1_Change shows the banner: one short
  // sentence quoting the text, for Label1's tooltip and accessible
  // description. Empty while the text evaluates, and for an empty text, for
  // which the banner is the window's resting state.
  const std::u16string& failureReason() const { return session_.reason(); }

  // What Label1's tooltip and accessible description say for the current
  // text: that it was cut to the box's limit when this change cut it, and
  // why the banner shows. Empty when there is nothing to say.
  std::u16string label1Note() const;
  // What F1 shows at Label1: the note, or for the empty text, what to do.
  // Empty while a result shows: there is nothing to explain.
  std::u16string Label1_Help() const;

  // What "Copy result" and Ctrl+C with nothing selected put on the
  // clipboard: the result shown, in the form the calculator reads back, or
  // nothing (empty) while the banner shows.
  std::u16string ResultToCopy() const { return session_.ResultToCopy(); }

  // Keeps the history in `file` from now on, starting from its entries.
  // Without a call the history lives only as long as the window.
  void UseHistoryFile(HistoryFile file) { session_.UseHistoryFile(std::move(file)); }

  // Enter in Text1: records `text`; the window then selects all of it, so
  // that typing replaces it while its result stays in view.
  void Text1_Enter(std::u16string_view text) { session_.Enter(text); }
  // Up and Down in Text1: the text to put in the box, or nothing to leave
  // it as it is.
  std::optional<std::u16string> Text1_Up(std::u16string_view text) { return session_.Older(text); }
  std::optional<std::u16string> Text1_Down() { return session_.Newer(); }
  const History& history() const { return session_.history(); }

 private:
  // Handed to the engine with a count of 0: the window offers no variables.
  std::array<std::u16string, 1> windowVariables_;
  Session session_;
  bool cut_ = false;
};
