// span_map.h - the typed spans of a working text, rewritten as the text is.
//
// Mirrors a TwoPartText: the evaluation rewrites its text near a point that
// moves a little at a time, so the spans are kept in two parts around that
// point as well, and a long expression does not cost the square of its
// length to explain.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "typed_span.h"

namespace Module1 {

class SpanMap {
 public:
  void Assign(const std::vector<TypedSpan>& spans) {
    before_ = spans;
    after_.clear();
  }
  // Positions from..to (1-based, inclusive) of `other`.
  void AssignSlice(const SpanMap& other, int32_t from, int32_t to) {
    before_.clear();
    after_.clear();
    for (int32_t p = from; p <= to; ++p) before_.push_back(other.At(p));
  }
  int32_t Length() const { return static_cast<int32_t>(before_.size() + after_.size()); }

  const TypedSpan& At(int32_t position) const {
    const size_t i = static_cast<size_t>(position - 1);
    return i < before_.size() ? before_[i] : after_[after_.size() - 1 - (i - before_.size())];
  }

  // The span covering positions from..to.
  TypedSpan Cover(int32_t from, int32_t to) const {
    TypedSpan span = At(from);
    for (int32_t p = from + 1; p <= to; ++p) span = span.Covering(At(p));
    return span;
  }

  // Positions from..to (to = from - 1: none) become `length` copies of `with`.
  void Replace(int32_t from, int32_t to, size_t length, TypedSpan with) {
    MovePointTo(static_cast<size_t>(from - 1));
    for (int32_t p = from; p <= to; ++p) after_.pop_back();
    before_.insert(before_.end(), length, with);
  }

 private:
  void MovePointTo(size_t count) {
    while (before_.size() > count) {
      after_.push_back(before_.back());
      before_.pop_back();
    }
    while (before_.size() < count) {
      before_.push_back(after_.back());
      after_.pop_back();
    }
  }

  std::vector<TypedSpan> before_;  // positions 1 .. before_.size()
  std::vector<TypedSpan> after_;   // the rest, last position first
};

}  // namespace Module1
