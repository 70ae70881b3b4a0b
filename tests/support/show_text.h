// show_text.h - a 16-bit text as a readable failure message.
#pragma once

#include <string>
#include <string_view>

// Readable failure messages: ASCII as is, every other unit as \uXXXX; a
// long text (up to 32,767 units in the hostile-input tests) cut after 60.
inline std::string Show(std::u16string_view text) {
  static const char kHex[] = "0123456789ABCDEF";
  constexpr size_t kShown = 60;
  std::string out;
  for (char16_t c : text.substr(0, kShown)) {
    if (c >= 0x20 && c < 0x7F) {
      out.push_back(static_cast<char>(c));
    } else {
      out += "\\u";
      for (int shift = 12; shift >= 0; shift -= 4) out.push_back(kHex[(c >> shift) & 0xF]);
    }
  }
  if (text.size() > kShown) out += "... (" + std::to_string(text.size()) + " units)";
  return out;
}
