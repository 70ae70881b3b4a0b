// plain_text_ops.h - text operations in their plainest form, for the tests
// and fuzz targets to check the engine's single passes against: replacing
// every occurrence, lower-casing, and the digits of a 32-bit value in base
// 16 or 8.
#pragma once

#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>

namespace PlainText {

using Text = std::u16string;
using TextView = std::u16string_view;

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

// Lower-case digits of n's 32-bit two's complement in `base` (16 or 8), no
// leading zeros: the digits of the "&h" / "&o" forms.
inline Text RadixDigits(int32_t n, int base) {
  char digits[16];
  const auto end = std::to_chars(digits, digits + sizeof digits, static_cast<uint32_t>(n), base).ptr;
  return Text(digits, end);
}

}  // namespace PlainText
