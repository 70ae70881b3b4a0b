// number_text_fuzzer.cpp - number texts and their reading.
//
// The first eight bytes are the bits of a double x. For t = NumberToText(x):
// a finite x must give a number text that reads back to itself, through both
// LeadingNumber and TextToNumber and in lower case (the engine compares the
// lower-cased form), and that stays within half a unit of the 15th digit of
// x; a non-finite x must give "Infinity", "-Infinity" or "NaN", which nothing
// reads as a number. The whole input, as 16-bit units, is also handed to
// TextToNumber and LeadingNumber: neither may misbehave, both must agree when
// the whole text reads, and neither may answer a non-finite value.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "number_text.h"
#include "plain_text_ops.h"
#include "text_ops.h"

namespace {

using Runtime::LeadingNumber;
using Runtime::NumberToText;
using Runtime::Text;
using Runtime::TextToNumber;

// Names the broken property in the report before libFuzzer saves the input.
#define Check(condition) \
  ((condition) ? void() : (std::fprintf(stderr, "failed: %s (line %d)\n", #condition, __LINE__), std::abort()))

bool IsNonFiniteText(const Text& t) { return t == u"Infinity" || t == u"-Infinity" || t == u"NaN"; }

void CheckNumber(double x) {
  const Text t = NumberToText(x);
  if (!std::isfinite(x)) {
    Check(IsNonFiniteText(t));
    Check(std::isnan(x) ? t == u"NaN" : t == (x < 0 ? u"-Infinity" : u"Infinity"));
    for (const Text& form : {t, PlainText::LowerCase(t)}) {
      Check(!TextToNumber(form));
      Check(LeadingNumber(form) == 0);
    }
    return;
  }
  Check(!IsNonFiniteText(t));
  Check(t.size() <= Runtime::kNumberTextCapacity);
  for (const Text& form : {t, PlainText::LowerCase(t)}) {
    const double leading = LeadingNumber(form);
    Check(NumberToText(leading) == t);
    const Runtime::Checked<double> whole = TextToNumber(form);
    Check(whole && *whole == leading);
  }
  // 15 significant digits, rounded: half a unit of the 15th digit is at most
  // 5E-15 of the value, plus the rounding of the read itself. Below the
  // normal range doubles themselves are coarser than that.
  const double read = *TextToNumber(t);
  if (std::fabs(x) >= 1e-300) Check(std::fabs(read - x) <= 5.2e-15 * std::fabs(read));
}

void CheckText(const uint8_t* data, size_t size) {
  Text text(size / 2, u'\0');
  for (size_t i = 0; i < size / 2; ++i)
    text[i] = static_cast<char16_t>(data[2 * i] | (data[2 * i + 1] << 8));
  const double leading = LeadingNumber(text);
  Check(std::isfinite(leading));
  if (const Runtime::Checked<double> whole = TextToNumber(text)) {
    Check(std::isfinite(*whole));
    Check(*whole == leading);
  }
  // What follows the longest readable start does not change its value.
  Check(LeadingNumber(text + u"x") == leading);
}

void CheckRadix(int32_t n) {
  const Runtime::Checked<double> hex = TextToNumber(u"&h" + PlainText::RadixDigits(n, 16) + u"&");
  const Runtime::Checked<double> oct = TextToNumber(u"&o" + PlainText::RadixDigits(n, 8) + u"&");
  Check(hex && *hex == n && oct && *oct == n);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size >= 8) {
    double x;
    std::memcpy(&x, data, sizeof x);
    CheckNumber(x);
    int32_t n;
    std::memcpy(&n, data, sizeof n);
    CheckRadix(n);
  }
  CheckText(data, size);
  return 0;
}
