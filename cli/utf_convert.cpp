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
    } else if (got.code >= 0x10000) {
      const char32_t offset = got.code - 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (offset >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (offset & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(got.code));
    }
  }
}

void AppendUtf8(std::u16string_view utf16, std::string& out) {
  const size_t n = utf16.size();
  for (size_t i = 0; i < n; ++i) {
    char32_t code = utf16[i];
    if (code >= 0xD800 && code <= 0xDFFF) {
      const bool pair =
          code <= 0xDBFF && i + 1 < n && utf16[i + 1] >= 0xDC00 && utf16[i + 1] <= 0xDFFF;
      if (pair) {
        code = 0x10000 + ((code - 0xD800) << 10) + (utf16[i + 1] - 0xDC00);
        ++i;
      } else {
        code = kReplacement;
      }
    }
    Utf8Codec::Append(code, out);
  }
}

}  // namespace PelmorCli
