// utf_convert.cpp - the two conversions, one pass each, no tables.
#include "utf_convert.h"

#include "utf8_codec.h"

namespace PelmorCli {

namespace {
constexpr char16_t kReplacement = 0xFFFD;
}

void AppendUtf16(std::string_view utf8, std::u16string& out) {
  size_t i = 0;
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
  size_t i = 0;
  while (i < utf16.size()) {
    const char32_t code = Utf8Codec::NextCodePoint(utf16, i);
    const bool loneSurrogate = code >= 0xD800 && code <= 0xDFFF;
    Utf8Codec::Append(loneSurrogate ? kReplacement : code, out);
  }
}

}  // namespace PelmorCli
