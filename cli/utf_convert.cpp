// utf_convert.cpp - the two conversions, one pass each, no tables.
#include "utf_convert.h"

#include <type_traits>

#include "utf8_codec.h"

namespace PelmorCli {

namespace {

constexpr char16_t kReplacement = 0xFFFD;

// ASCII is the same number in UTF-8 and UTF-16, and a typed expression or a
// result is nearly always ASCII from end to end: the run of it at the start
// is copied unit by unit, without decoding each as a sequence; the general
// loop takes over at the first other unit. Returns the units copied.
template <typename To, typename From>
size_t CopyAsciiRun(std::basic_string_view<From> from, std::basic_string<To>& out) {
  const size_t at = out.size();
  out.resize(at + from.size());  // room for all of it, cut back to the run below
  To* to = out.data() + at;
  size_t n = 0;
  for (; n < from.size(); ++n) {
    const auto unit = static_cast<std::make_unsigned_t<From>>(from[n]);
    if (unit >= 0x80) break;
    to[n] = static_cast<To>(unit);
  }
  out.resize(at + n);
  return n;
}

}  // namespace

void AppendUtf16(std::string_view utf8, std::u16string& out) {
  size_t i = CopyAsciiRun(utf8, out);
  while (i < utf8.size()) {
    const Utf8Codec::Sequence got = Utf8Codec::Decode(utf8.substr(i));
    i += got.length;
    if (got.status != Utf8Codec::Status::Complete) {
      out.push_back(kReplacement);  // the maximal ill-formed subpart
    } else {
      Utf8Codec::AppendUtf16(got.code, out);
    }
  }
}

void AppendUtf8(std::u16string_view utf16, std::string& out) {
  size_t i = CopyAsciiRun(utf16, out);
  while (i < utf16.size()) {
    const char32_t code = Utf8Codec::NextCodePoint(utf16, i);
    const bool loneSurrogate = code >= 0xD800 && code <= 0xDFFF;
    Utf8Codec::Append(loneSurrogate ? kReplacement : code, out);
  }
}

}  // namespace PelmorCli
