// text_ops.cpp - plain text operations on 16-bit texts with 1-based positions.
#include "text_ops.h"

#include <algorithm>

namespace Runtime {

int32_t FindText(TextView text, TextView what, int32_t start) {
  if (start < 1) start = 1;
  if (static_cast<size_t>(start - 1) > text.size()) return 0;
  const size_t at = text.find(what, static_cast<size_t>(start - 1));
  return at == TextView::npos ? 0 : static_cast<int32_t>(at + 1);
}

int32_t FindLastText(TextView text, TextView what) {
  const size_t at = text.rfind(what);
  return at == TextView::npos ? 0 : static_cast<int32_t>(at + 1);
}

TextView MidText(TextView text, int32_t start) {
  if (start < 1) start = 1;
  if (static_cast<size_t>(start - 1) >= text.size()) return {};
  return text.substr(static_cast<size_t>(start - 1));
}

TextView MidText(TextView text, int32_t start, int32_t length) {
  if (length <= 0) return {};
  return MidText(text, start).substr(0, static_cast<size_t>(length));
}

TextView LeftText(TextView text, int32_t count) {
  if (count <= 0) return {};
  return text.substr(0, static_cast<size_t>(count));
}

TextView RightText(TextView text, int32_t count) {
  if (count <= 0) return {};
  const size_t n = std::min(text.size(), static_cast<size_t>(count));
  return text.substr(text.size() - n);
}

void ReplaceAllIn(Text& text, TextView what, TextView with) {
  if (what.empty()) return;
  size_t at = text.find(what);
  if (at == Text::npos) return;  // the common case: leave the text untouched
  if (what.size() == with.size()) {
    // Same length: overwrite in place, no reallocation.
    do {
      std::copy(with.begin(), with.end(), text.begin() + static_cast<std::ptrdiff_t>(at));
      at = text.find(what, at + with.size());
    } while (at != Text::npos);
    return;
  }
  Text out;
  out.reserve(text.size() + (with.size() > what.size() ? text.size() : 0));
  size_t from = 0;
  do {
    out.append(text, from, at - from);
    out.append(with);
    from = at + what.size();
    at = text.find(what, from);
  } while (at != Text::npos);
  out.append(text, from, Text::npos);
  text.swap(out);
}

Text ReplaceAll(TextView text, TextView what, TextView with) {
  Text result(text);
  ReplaceAllIn(result, what, with);
  return result;
}

size_t SplitTextInto(TextView text, TextView separator, std::vector<Text>& pieces) {
  if (text.empty()) return 0;
  size_t count = 0;
  for (size_t from = 0;;) {
    const size_t at = separator.empty() ? TextView::npos : text.find(separator, from);
    const TextView piece = text.substr(from, at == TextView::npos ? at : at - from);
    if (count < pieces.size()) pieces[count].assign(piece);
    else pieces.emplace_back(piece);
    ++count;
    if (at == TextView::npos) return count;
    from = at + separator.size();
  }
}

std::vector<Text> SplitText(TextView text, TextView separator) {
  std::vector<Text> pieces;
  pieces.resize(SplitTextInto(text, separator, pieces));
  return pieces;
}

void LowerCaseIn(Text& text) {
  for (char16_t& c : text)
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + (u'a' - u'A'));
}

Text LowerCase(TextView text) {
  Text result(text);
  LowerCaseIn(result);
  return result;
}

TextView TrimSpaces(TextView text) {
  const size_t first = text.find_first_not_of(u' ');
  if (first == TextView::npos) return {};
  const size_t last = text.find_last_not_of(u' ');
  return text.substr(first, last - first + 1);
}

Checked<int32_t> CharCode(TextView text) {
  if (text.empty()) return EvaluationFailure;
  return static_cast<int32_t>(text.front());
}

}  // namespace Runtime
