// plain_text_ops.h - text operations in their plainest form, for tests.
//
// The engine works in single passes over its texts; these are the obvious
// operations its passes replaced (replace every occurrence, lower-case,
// find, cut), kept as reference models to check the passes against. They
// use the engine's conventions: 1-based positions, 0 for "none", clipping
// instead of failing.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace PlainText {

using Text = std::u16string;
using TextView = std::u16string_view;

// First position of `what` at or after `start` (1-based); 0 when there is none.
inline int32_t FindText(TextView text, TextView what, int32_t start = 1) {
  if (start < 1) start = 1;
  if (static_cast<size_t>(start - 1) > text.size()) return 0;
  const size_t at = text.find(what, static_cast<size_t>(start - 1));
  return at == TextView::npos ? 0 : static_cast<int32_t>(at + 1);
}

// Last position of `what`; 0 when there is none.
inline int32_t FindLastText(TextView text, TextView what) {
  const size_t at = text.rfind(what);
  return at == TextView::npos ? 0 : static_cast<int32_t>(at + 1);
}

// Clipped: a count past the end stops there.
inline TextView LeftText(TextView text, int32_t count) {
  if (count <= 0) return {};
  return text.substr(0, static_cast<size_t>(count));
}

inline TextView RightText(TextView text, int32_t count) {
  if (count <= 0) return {};
  const size_t n = std::min(text.size(), static_cast<size_t>(count));
  return text.substr(text.size() - n);
}

// Every occurrence of `what`, left to right; what was inserted is not searched again.
inline void ReplaceAllIn(Text& text, TextView what, TextView with) {
  if (what.empty()) return;
  Text out;
  size_t from = 0;
  for (size_t at = text.find(what); at != Text::npos; at = text.find(what, from)) {
    out.append(text, from, at - from);
    out.append(with);
    from = at + what.size();
  }
  out.append(text, from, Text::npos);
  text.swap(out);
}

inline Text ReplaceAll(TextView text, TextView what, TextView with) {
  Text result(text);
  ReplaceAllIn(result, what, with);
  return result;
}

// Maps A-Z to a-z and nothing else: no locale is consulted.
inline void LowerCaseIn(Text& text) {
  for (char16_t& c : text)
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + (u'a' - u'A'));
}

inline Text LowerCase(TextView text) {
  Text result(text);
  LowerCaseIn(result);
  return result;
}

// Code of the first unit; none for the empty text.
inline std::optional<int32_t> CharCode(TextView text) {
  if (text.empty()) return std::nullopt;
  return static_cast<int32_t>(text.front());
}

inline Text CodeChar(char16_t code) { return Text(1, code); }

}  // namespace PlainText
