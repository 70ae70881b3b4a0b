// two_part_text.cpp - the two-part working text of the flat evaluator and the driver.
#include "two_part_text.h"

namespace Module1 {

// The whole text goes into right_ with rightStart_ at 0, so the point sits at the start; spare_
// keeps its buffer for later reuse.
void TwoPartText::Assign(std::u16string_view text) {
  left_.clear();
  right_.assign(text);
  rightStart_ = 0;
}

// Joins left_ and the live part of right_ in spare_, then swaps the two, so the old right_ buffer
// becomes the next spare. An empty left_ means the point is already at the start.
void TwoPartText::Rewind() {
  if (left_.empty()) return;
  spare_.assign(left_);
  spare_.append(right_, rightStart_, std::u16string::npos);
  right_.swap(spare_);
  left_.clear();
  rightStart_ = 0;
}

void TwoPartText::CopyTo(std::u16string& out) const {
  out.assign(left_);
  out.append(right_, rightStart_, std::u16string::npos);
}

int32_t TwoPartText::Find(char16_t c, int32_t start) const {
  // A start below 1 searches from the first position; the left part is searched first, then the
  // right part from the matching offset.
  size_t i = start < 1 ? 0 : static_cast<size_t>(start - 1);
  if (i < left_.size()) {
    const size_t at = left_.find(c, i);
    if (at != std::u16string::npos) return static_cast<int32_t>(at + 1);
    i = left_.size();
  }
  const size_t at = right_.find(c, rightStart_ + (i - left_.size()));
  if (at == std::u16string::npos) return 0;
  return static_cast<int32_t>(left_.size() + (at - rightStart_) + 1);
}

int32_t TwoPartText::FindLast(char16_t c, int32_t before) const {
  // The right part holds the later positions, so it is searched first, up to `end`; the left part
  // is searched only if nothing is found there. Example: before = 1 gives end 0, so there is no
  // candidate and the result is 0.
  size_t end = before < 1 ? 0 : static_cast<size_t>(before - 1);  // one past the last candidate
  if (end > left_.size()) {
    const std::u16string_view right =
        std::u16string_view(right_).substr(rightStart_, end - left_.size());
    const size_t at = right.rfind(c);
    if (at != std::u16string_view::npos) return static_cast<int32_t>(left_.size() + at + 1);
    end = left_.size();
  }
  const size_t at = std::u16string_view(left_).substr(0, end).rfind(c);
  return at == std::u16string_view::npos ? 0 : static_cast<int32_t>(at + 1);
}

void TwoPartText::MovePointTo(int32_t count) {
  const size_t n = static_cast<size_t>(count);
  if (n > left_.size()) AdvanceTo(n);
  else if (n < left_.size()) RetreatTo(n);
}

std::u16string_view TwoPartText::Slice(int32_t from, int32_t to, std::u16string& scratch) const {
  if (to < from) return {};
  const size_t first = static_cast<size_t>(from - 1), count = static_cast<size_t>(to - from + 1);
  // A range wholly on one side of the point is a view straight into that buffer, which is why a
  // Replace, Assign or Rewind invalidates it.
  if (first + count <= left_.size()) return std::u16string_view(left_).substr(first, count);
  if (first >= left_.size())
    return std::u16string_view(right_).substr(rightStart_ + (first - left_.size()), count);
  scratch.assign(left_, first, std::u16string::npos);
  // The tail of left_ is already in scratch; the rest of `count` comes from the front of the right
  // part.
  scratch.append(right_, rightStart_, count - scratch.size());
  return scratch;
}

void TwoPartText::AdvanceTo(size_t count) {
  const size_t moved = count - left_.size();
  left_.append(right_, rightStart_, moved);
  rightStart_ += moved;
}

void TwoPartText::RetreatTo(size_t count) {
  const size_t moved = left_.size() - count;
  // This branch runs when there are fewer free characters in front of the right part than must be
  // moved back into it.
  if (rightStart_ < moved) {
    // Make room in front of the right part, half its length more than
    // needed, so that moving the point back again and again copies the
    // right part only now and then.
    const size_t live = right_.size() - rightStart_;
    // Example: moved 3 and live 40 give room 3 + 20 + 16 = 39, and rightStart_ ends at 36.
    const size_t room = moved + live / 2 + 16;
    spare_.resize(room + live);
    right_.copy(spare_.data() + room, live, rightStart_);
    right_.swap(spare_);
    rightStart_ = room;
  }
  rightStart_ -= moved;
  // The last `moved` characters of left_, from index `count` on, fill the gap just before the
  // right part.
  left_.copy(right_.data() + rightStart_, moved, count);
  left_.resize(count);
}

void TwoPartText::Replace(int32_t from, int32_t to, std::u16string_view with) {
  const size_t first = static_cast<size_t>(from - 1);
  const size_t end = static_cast<size_t>(to);  // one past the last replaced character
  if (end < left_.size()) {
    left_.replace(first, end - first, with);  // all before the point: a short move at most
    return;
  }
  if (first > left_.size()) AdvanceTo(first);
  // Characters replaced beyond left_ are skipped in right_; those between `first` and the point
  // are dropped by the resize, and appending `with` leaves the point after it.
  rightStart_ += end - left_.size();
  left_.resize(first);
  left_.append(with);
}

}  // namespace Module1
