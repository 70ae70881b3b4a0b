// typed_span.h - which part of the typed text a working-text character stands for.
//
// Only an explanation of a failure needs this: the normal evaluation never
// looks back at the typed text.
#pragma once

#include <cstdint>

namespace Module1 {

struct TypedSpan {
  int32_t begin = 0;      // first UTF-16 unit of the typed text, 0-based
  int32_t end = 0;        // one past the last
  bool computed = false;  // a value the engine wrote, not a piece of the typed text

  // The smallest span covering both; computed when either part is.
  TypedSpan Covering(const TypedSpan& other) const {
    return {begin < other.begin ? begin : other.begin, end > other.end ? end : other.end,
            computed || other.computed};
  }
};

}  // namespace Module1
