// form1.h - what the calculator window does, free of any toolkit.
//
// The Win32 and the Qt window both own one Form1 and call Text1_Change with
// the edit box's whole text on every change; they show the caption it
// returns in Label1. Neither front end decides anything about results.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

namespace Module1 {
struct EvaluatorState;
}

class Form1 {
 public:
  Form1();
  ~Form1();
  Form1(const Form1&) = delete;
  Form1& operator=(const Form1&) = delete;

  // The Change handler of Text1: evaluates `text` unchanged (no trimming) and
  // returns the caption for Label1: the result as the engine returned it, or
  // the banner when there is none.
  std::u16string Text1_Change(std::u16string_view text);

  const std::u16string& lastResult() const { return lastResult_; }

  // Why the text of the last Text1_Change shows the banner: one short
  // sentence quoting the text, for Label1's tooltip and accessible
  // description. Empty while the text evaluates, and for an empty text, for
  // which the banner is the window's resting state.
  const std::u16string& failureReason() const { return failureReason_; }

 private:
  // Handed to the engine with a count of 0: the window offers no variables.
  std::array<std::u16string, 1> windowVariables_;
  std::u16string lastResult_;
  std::u16string failureReason_;
  std::unique_ptr<Module1::EvaluatorState> state_;  // buffers reused per keystroke
};
