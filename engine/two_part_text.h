// two_part_text.h - a working text rewritten near a point that moves forward.
//
// The flat evaluator replaces one operator and its operands by the result,
// over and over, each time a little further to the right; the driver
// replaces one group by its value, each time a little further to the left.
// Rewriting a contiguous text moves its whole tail every time, which makes a
// long expression cost the square of its length. Here the text is held in
// two parts around a point: what lies before it (`left`, which rewrites
// change at its end) and what lies after it (`right`, read from its front).
// A rewrite at the point costs the length of what it writes, and moving the
// point costs the characters it passes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Module1 {

class TwoPartText {
 public:
  // The whole text becomes `text`, with the point at its start.
  void Assign(std::u16string_view text);
  // Puts the point back at the start (the text stays as it is).
  void Rewind();
  // The whole text, contiguous.
  void CopyTo(std::u16string& out) const;

  int32_t Length() const { return static_cast<int32_t>(left_.size() + (right_.size() - rightStart_)); }

  // The character at 1-based `position` (1 .. Length()).
  char16_t At(int32_t position) const {
    const size_t i = static_cast<size_t>(position - 1);
    return i < left_.size() ? left_[i] : right_[rightStart_ + (i - left_.size())];
  }

  // First position at or after `start` holding `c`; 0 when there is none.
  int32_t Find(char16_t c, int32_t start) const;
  // Last position before `before` holding `c`; 0 when there is none.
  int32_t FindLast(char16_t c, int32_t before) const;

  // Moves the point so that `count` characters lie before it.
  void MovePointTo(int32_t count);

  // Positions from..to (1-based, inclusive; empty when to < from) as one
  // contiguous view, valid until the next Replace, Assign or Rewind. A range
  // that spans the point is copied into `scratch`.
  std::u16string_view Slice(int32_t from, int32_t to, std::u16string& scratch) const;

  // Replaces positions from..to (to = from - 1 for an empty range) by `with`,
  // and leaves the point after the written text when the range reached the
  // point or beyond it.
  void Replace(int32_t from, int32_t to, std::u16string_view with);

 private:
  void AdvanceTo(size_t count);
  void RetreatTo(size_t count);

  std::u16string left_;     // the text before the point
  std::u16string right_;    // holds the text after the point, from rightStart_ on
  size_t rightStart_ = 0;
  std::u16string spare_;    // a buffer kept for Rewind and RetreatTo
};

}  // namespace Module1
