// engine_limits.h - the engine's fixed numbers, each with its reason.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace Module1 {

// fac(n) takes n from 0 to this: 171! is beyond the largest double.
inline constexpr int32_t kLargestFactorial = 170;

// Number texts carry 15 significant digits, so a whole number below 1E15 is
// written as its digits alone, and is exact in a double (1E15 < 2^53); from
// 1E15 on its text has an exponent.
inline constexpr int kMostWholeDigits = 15;
inline constexpr int64_t kFirstWholeWithExponent = 1'000'000'000'000'000;

// "&h" and "&o" forms hold a 32-bit two's complement: at most 8 hexadecimal
// digits, or 11 octal digits of which the first is at most 3.
inline constexpr size_t kMostHexDigits = 8;
inline constexpr size_t kMostOctalDigits = 11;
inline constexpr char16_t kLargestFirstOfElevenOctalDigits = u'3';

// "pi" reads as this value, not a more precise one, and the degree forms of
// the trigonometric functions convert with it: sin(180,1) is about -1.02E-11.
// The text is pi's value text; the number is the double it reads as.
inline constexpr std::u16string_view kPiText = u"3.1415926536";
inline constexpr double kPi = 3.1415926536;

namespace limits_detail {

constexpr int64_t PowerOfTen(int n) { return n == 0 ? 1 : 10 * PowerOfTen(n - 1); }

// A plain decimal's value, correctly rounded while its digits fit 2^53.
constexpr double DecimalValue(std::u16string_view text) {
  int64_t digits = 0;
  int decimals = -1;
  for (char16_t c : text) {
    if (c == u'.') {
      decimals = 0;
      continue;
    }
    digits = digits * 10 + (c - u'0');
    if (decimals >= 0) ++decimals;
  }
  return static_cast<double>(digits) / static_cast<double>(PowerOfTen(decimals < 0 ? 0 : decimals));
}

}  // namespace limits_detail

static_assert(kFirstWholeWithExponent == limits_detail::PowerOfTen(kMostWholeDigits));
static_assert(limits_detail::DecimalValue(kPiText) == kPi);

}  // namespace Module1
