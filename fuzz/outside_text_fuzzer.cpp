// outside_text_fuzzer.cpp - pasted text read into the notation.
//
// For any text: one that evaluates as it is comes back unchanged, and
// reading a text already read changes nothing more. The bytes are read so
// that the characters the reading looks at come often: a byte below 0x80 is
// that ASCII character, 0x80 to 0x87 one of the signs from other
// typographies (and a lone surrogate), and any higher byte takes the next
// two bytes as one raw 16-bit unit.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "evaluate_expression.h"
#include "outside_text.h"

namespace {

#define Check(condition) \
  ((condition) ? void() : (std::fprintf(stderr, "failed: %s (line %d)\n", #condition, __LINE__), std::abort()))

std::u16string TextOf(const uint8_t* data, size_t size) {
  static constexpr char16_t kSigns[8] = {u'\u00D7', u'\u00F7', u'\u2212', u'\u03C0',
                                         u'\u00A0', u'\u2009', u'\u202F', u'\xD800'};
  std::u16string text;
  for (size_t i = 0; i < size; ++i) {
    const uint8_t b = data[i];
    if (b < 0x80) {
      text += static_cast<char16_t>(b);
    } else if (b < 0x88) {
      text += kSigns[b - 0x80];
    } else if (i + 2 < size) {
      text += static_cast<char16_t>(data[i + 1] | (data[i + 2] << 8));
      i += 2;
    }
  }
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::u16string text = TextOf(data, size);
  const std::u16string once = ReadOutsideText(text);
  if (!Module1::EvaluateExpression(text).empty()) Check(once == text);
  Check(ReadOutsideText(once) == once);
  return 0;
}
