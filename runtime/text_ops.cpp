// text_ops.cpp - plain text operations on 16-bit texts with 1-based positions.
#include "text_ops.h"

#include <algorithm>

namespace Runtime {

TextView MidText(TextView text, int32_t start) {
  if (start < 1) start = 1;
  if (static_cast<size_t>(start - 1) >= text.size()) return {};
  return text.substr(static_cast<size_t>(start - 1));
}

TextView MidText(TextView text, int32_t start, int32_t length) {
  if (length <= 0) return {};
  return MidText(text, start).substr(0, static_cast<size_t>(length));
}

size_t SplitTextInto(TextView text, TextView separator, std::vector<Text>& pieces) {
  if (text.empty()) return 0;
  size_t count = 0;
  for (size_t from = 0;;) {
    // A one-unit separator (the only kind in use) is a plain search for the unit.
    const size_t at = separator.empty()       ? TextView::npos
                      : separator.size() == 1 ? text.find(separator[0], from)
                                              : text.find(separator, from);
    const TextView piece = text.substr(from, at == TextView::npos ? at : at - from);
    if (count < pieces.size()) pieces[count].assign(piece);
    else pieces.emplace_back(piece);
    ++count;
    if (at == TextView::npos) return count;
    from = at + separator.size();
  }
}

TextView TrimSpaces(TextView text) {
  const size_t first = text.find_first_not_of(u' ');
  if (first == TextView::npos) return {};
  const size_t last = text.find_last_not_of(u' ');
  return text.substr(first, last - first + 1);
}

}  // namespace Runtime
