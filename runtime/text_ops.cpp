// text_ops.cpp - splitting a text at a separator, into reused pieces.
#include "text_ops.h"

namespace Runtime {

size_t SplitTextInto(TextView text, char16_t separator, std::vector<Text>& pieces) {
  if (text.empty()) return 0;
  size_t count = 0;
  for (size_t from = 0;;) {
    const size_t at = text.find(separator, from);
    const TextView piece = text.substr(from, at == TextView::npos ? at : at - from);
    if (count < pieces.size()) pieces[count].assign(piece);
    else pieces.emplace_back(piece);
    ++count;
    if (at == TextView::npos) return count;
    from = at + 1;
  }
}

}  // namespace Runtime
