// variables.h - the caller's variables, which only "var(i)" reads.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace Module1 {

// texts[i] is variable i for i from 0 to count - 1 (the count is the caller's
// promise; the span's size is checked as well, so a wrong count reads nothing
// outside it). An empty text reads as 0 when emptyAsZero is set, otherwise
// it makes the evaluation fail. The default has none: every var(i) fails,
// as in the window.
struct Variables {
  std::span<const std::u16string> texts;
  int32_t count = 0;
  bool emptyAsZero = false;
};

}  // namespace Module1
