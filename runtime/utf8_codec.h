// utf8_codec.h - one UTF-8 sequence in, one code point out, and back; and
// the same for UTF-16's surrogate pairs.
//
// The single place that knows these patterns; the conversions of the
// command line, its key decoder and line editor and the history file all
// build on it.
// Decoding is strict: overlong forms, surrogates and code points past
// U+10FFFF are ill-formed, and an ill-formed part is measured as Unicode's
// "maximal subpart", so that a caller replacing it with one U+FFFD loses
// no following character.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Utf8Codec {

enum class Status { Complete, Incomplete, Invalid };

struct Sequence {
  Status status;
  char32_t code;  // for Complete
  size_t length;  // bytes taken: the sequence, the ill-formed part, or all of
                  // `s` for Incomplete (a well-formed start cut off by its end)
};

// Decodes the sequence at the start of `s`, which must not be empty.
inline Sequence Decode(std::string_view s) {
  const auto lead = static_cast<unsigned char>(s[0]);
  if (lead < 0x80) return {Status::Complete, lead, 1};
  // The lead byte fixes how many continuation bytes follow and, for the
  // second byte only, a narrower range that rules out overlong forms,
  // surrogates and code points past U+10FFFF.
  int trail;
  char32_t code;
  unsigned char low = 0x80, high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    trail = 1;
    code = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    trail = 2;
    code = lead & 0x0F;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    trail = 3;
    code = lead & 0x07;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return {Status::Invalid, 0, 1};
  }
  for (int k = 1; k <= trail; ++k) {
    if (static_cast<size_t>(k) >= s.size()) return {Status::Incomplete, 0, s.size()};
    const auto next = static_cast<unsigned char>(s[k]);
    if (next < low || next > high) return {Status::Invalid, 0, static_cast<size_t>(k)};
    low = 0x80;
    high = 0xBF;
    code = (code << 6) | (next & 0x3F);
  }
  return {Status::Complete, code, static_cast<size_t>(trail) + 1};
}

// Appends the UTF-8 form of a code point (at most U+10FFFF).
inline void Append(char32_t code, std::string& out) {
  if (code < 0x80) {
    out.push_back(static_cast<char>(code));
  } else if (code < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (code >> 6)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else if (code < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (code >> 12)));
    out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (code >> 18)));
    out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  }
}

// The code point that starts at text[i], which must exist; `i` moves past
// it. A surrogate that is not half of a pair comes back as itself, for the
// caller to replace, escape or keep.
inline char32_t NextCodePoint(std::u16string_view text, size_t& i) {
  const char32_t unit = text[i++];
  if (unit >= 0xD800 && unit <= 0xDBFF && i < text.size() && text[i] >= 0xDC00 &&
      text[i] <= 0xDFFF) {
    return 0x10000 + ((unit - 0xD800) << 10) + (text[i++] - 0xDC00);
  }
  return unit;
}

// Appends a code point (at most U+10FFFF) as UTF-16.
inline void AppendUtf16(char32_t code, std::u16string& out) {
  if (code >= 0x10000) {
    code -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
  } else {
    out.push_back(static_cast<char16_t>(code));
  }
}

}  // namespace Utf8Codec
