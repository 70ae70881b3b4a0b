// number_text.cpp - number text writing and reading.
//
// Digits come from fmt (writing) and fast_float (reading), both correctly
// rounded and locale-free, and both header-only: the same code on every
// build, including those whose C++ library has no floating-point
// std::to_chars / std::from_chars. This file only lays the digits out and
// checks the grammar, because fast_float alone would also take "inf" and "nan".
#include "number_text.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <string>

#include <fast_float/fast_float.h>
#include <fmt/compile.h>
#include <fmt/format.h>

namespace Runtime {
namespace {

size_t CopyAscii(const char* s, char16_t* out) {
  size_t n = 0;
  while (s[n] != '\0') {
    out[n] = static_cast<char16_t>(s[n]);
    ++n;
  }
  return n;
}

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// 10^0 to 10^22, every power of ten that a double holds exactly: dividing an
// exact whole number by one of them is a single correctly rounded step.
constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                   1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

int DigitValue(char16_t c, int base) {
  int v = -1;
  if (c >= u'0' && c <= u'9') v = c - u'0';
  else if (c >= u'a' && c <= u'z') v = c - u'a' + 10;
  else if (c >= u'A' && c <= u'Z') v = c - u'A' + 10;
  return v < base ? v : -1;
}

// Where the parts of a decimal number text end, for the longest start of a
// text that has the decimal grammar. Lengths count code units from the start.
struct DecimalShape {
  size_t mantissaEnd = 0;   // end of sign, digits and fraction (0: no digit at all)
  size_t firstDigitAt = 0;  // length of the shortest start holding a digit
  size_t exponentDigitsAt = 0;  // where the exponent's digits begin (0: no exponent)
  size_t end = 0;           // end of the longest start with the grammar (0: none)
  bool negativeExponent = false;
};

DecimalShape ScanDecimal(TextView t) {
  DecimalShape shape;
  size_t i = 0;
  if (i < t.size() && (t[i] == u'+' || t[i] == u'-')) ++i;
  bool digit = false;
  while (i < t.size() && IsDigit(t[i])) {
    if (!digit) shape.firstDigitAt = i + 1;
    digit = true;
    ++i;
  }
  if (i < t.size() && t[i] == u'.') {
    ++i;
    while (i < t.size() && IsDigit(t[i])) {
      if (!digit) shape.firstDigitAt = i + 1;
      digit = true;
      ++i;
    }
  }
  if (!digit) return shape;
  // A point with no digit before it still needs one after it: ".5" yes, "." no.
  shape.mantissaEnd = shape.end = i;
  if (i < t.size() && (t[i] == u'e' || t[i] == u'E')) {
    size_t j = i + 1;
    bool negative = false;
    if (j < t.size() && (t[j] == u'+' || t[j] == u'-')) {
      negative = t[j] == u'-';
      ++j;
    }
    if (j < t.size() && IsDigit(t[j])) {
      shape.exponentDigitsAt = j;
      shape.negativeExponent = negative;
      while (j < t.size() && IsDigit(t[j])) ++j;
      shape.end = j;
    }
  }
  return shape;
}

// The fast way for the texts people type and the engine writes: a whole text
// of a sign, digits and a fraction, with no exponent, whose digits make a
// whole number m up to 2^53 and whose fraction has f <= 22 digits. Then m and
// 10^f are exact doubles, and one correctly rounded division gives the
// double nearest m / 10^f, as the general reader would (the classic fast
// path of decimal reading). Returns false, leaving `value`, for anything else.
bool ReadPlainDecimal(TextView t, double& value) {
  constexpr uint64_t kExactLimit = uint64_t{1} << 53;
  constexpr size_t kMostAccumulatedDigits = 19;  // no overflow of 64 bits while accumulating
  size_t i = 0;
  const bool negative = !t.empty() && t[0] == u'-';
  if (!t.empty() && (t[0] == u'-' || t[0] == u'+')) i = 1;
  uint64_t m = 0;
  size_t digits = 0, fraction = 0;
  bool point = false;
  for (; i < t.size(); ++i) {
    const char16_t c = t[i];
    if (c >= u'0' && c <= u'9') {
      if (++digits > kMostAccumulatedDigits) return false;
      m = m * 10 + static_cast<unsigned>(c - u'0');
      fraction += point;
    } else if (c == u'.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  if (digits == 0 || m > kExactLimit || fraction >= std::size(kPowersOfTen)) return false;
  const double magnitude = static_cast<double>(m) / kPowersOfTen[fraction];
  value = negative ? -magnitude : magnitude;
  return true;
}

// Reads a start of t that ScanDecimal found to have the grammar.
// Fails only when the value overflows a double; an underflow reads as zero
// (fast_float gives it its sign, "-1E-400" is -0).
Checked<double> ConvertDecimal(TextView t) {
  char small[128];
  std::string large;
  char* chars = small;
  if (t.size() > sizeof small) {
    large.resize(t.size());
    chars = large.data();
  }
  size_t n = 0;
  size_t i = 0;
  if (t[0] == u'+') i = 1;  // fast_float takes no plus sign
  for (; i < t.size(); ++i) chars[n++] = static_cast<char>(t[i]);
  double value = 0;
  const auto r = fast_float::from_chars(chars, chars + n, value, fast_float::chars_format::general);
  if (r.ec != std::errc()) return EvaluationFailure;
  if (!std::isinf(value)) return value;
  // Overflow. Find the decimal exponent of the first significant digit, for
  // the texts at the very top of the range that still read.
  const bool negative = chars[0] == '-';
  long long magnitude = 0;
  bool seenPoint = false, seenSignificant = false;
  std::string significant;  // the significant digits, for the check at the top of the range
  size_t k = 0;
  for (; k < n && chars[k] != 'e' && chars[k] != 'E'; ++k) {
    const char c = chars[k];
    if (c == '.') { seenPoint = true; continue; }
    if (c < '0' || c > '9') continue;
    if (!seenSignificant && c != '0') seenSignificant = true;
    if (seenSignificant) significant.push_back(c);
    if (seenSignificant && !seenPoint) ++magnitude;
    if (!seenSignificant && seenPoint) --magnitude;
  }
  if (k < n) {
    ++k;
    bool expNegative = false;
    if (k < n && (chars[k] == '+' || chars[k] == '-')) expNegative = chars[k++] == '-';
    long long e = 0;
    for (; k < n; ++k) {
      e = e * 10 + (chars[k] - '0');
      if (e > 1000000000LL) break;  // far beyond any double either way
    }
    magnitude += expNegative ? -e : e;
  }
  // The largest doubles have the number text "1.79769313486232E+308", which
  // is rounded above them. So that every number text reads back, values up
  // to it read as the largest double; only what lies beyond it overflows.
  if (magnitude == 309) {
    while (!significant.empty() && significant.back() == '0') significant.pop_back();
    if (significant <= "179769313486232")
      return negative ? -std::numeric_limits<double>::max() : std::numeric_limits<double>::max();
  }
  if (magnitude > 0) return EvaluationFailure;
  return negative ? -0.0 : 0.0;
}

// "&h" / "&o" digits "&": the digits' value as a 32-bit two's complement.
// `end` receives the length of the form, digits' run included.
Checked<double> ReadRadixForm(TextView t, size_t& end) {
  end = 0;
  if (t.size() < 2 || t[0] != u'&') return EvaluationFailure;
  int base = 0;
  if (t[1] == u'h' || t[1] == u'H') base = 16;
  else if (t[1] == u'o' || t[1] == u'O') base = 8;
  else return EvaluationFailure;
  size_t i = 2;
  uint64_t value = 0;
  bool fits = true;
  while (i < t.size()) {
    const int d = DigitValue(t[i], base);
    if (d < 0) break;
    value = value * static_cast<unsigned>(base) + static_cast<unsigned>(d);
    if (value > 0xFFFFFFFFu) {
      fits = false;
      value = 0x100000000u;  // keep it from wrapping; the form already failed
    }
    ++i;
  }
  if (i == 2 || i >= t.size() || t[i] != u'&' || !fits) return EvaluationFailure;
  end = i + 1;
  return static_cast<double>(static_cast<int32_t>(static_cast<uint32_t>(value)));
}

bool StartsRadixForm(TextView t) {
  return t.size() >= 2 && t[0] == u'&' &&
         (t[1] == u'h' || t[1] == u'H' || t[1] == u'o' || t[1] == u'O');
}

}  // namespace

namespace {

// The significant digits of |x| rounded to 15, without trailing zeros, and
// the decimal exponent of the first one.
struct RoundedDigits {
  char digits[24];
  int count = 0;
  int exponent = 0;
};

void DropTrailingZeros(RoundedDigits& r) {
  while (r.count > 1 && r.digits[r.count - 1] == '0') --r.count;
}


// Reads "d.ddde+XX" (the point and fraction optional) as fmt writes it.
void ReadScientific(const char* p, const char* end, RoundedDigits& r) {
  r.count = 0;
  for (; *p != 'e'; ++p)
    if (*p != '.') r.digits[r.count++] = *p;
  ++p;
  std::from_chars(*p == '+' ? p + 1 : p, end, r.exponent);
}

// The shortest text that reads back as a normal x lies within half a unit in
// the last place of x, far closer than half a step of 15-digit decimals (a
// normal double has almost 16 digits): so when it has at most 15 digits,
// rounding x to 15 digits gives exactly those digits. Subnormal values have
// fewer digits of their own ("5E-324"), so they take the general way.
// fmt's Dragonbox gives those digits as a whole number, trailing zeros
// dropped, and the decimal exponent of its last digit.
//
// With 16 or 17 digits, rounding them to 15 gives x's rounding as well unless
// a rounding boundary of 15 digits (a 5 in the 16th digit) lies between them
// and x. They are within half a unit in the last place of x, which is at
// most 2^-53 x, under 11.2 units of their 17th digit; so when digits 16 and
// 17 are 12 or more units from 50, they round as x does. Else the general
// printer decides. (Dragonbox gives the digits nearest x among the shortest,
// so only 50 itself should ever need it; the margin does not rely on that.)
bool ShortestDigits(double magnitude, RoundedDigits& r) {
  if (magnitude < std::numeric_limits<double>::min()) return false;
  const auto shortest = fmt::detail::dragonbox::to_decimal(magnitude);
  uint64_t significand = shortest.significand;
  int exponent = shortest.exponent;  // of the last digit
  if (significand >= 1000000000000000u) {  // more than 15 digits
    if (significand < 10000000000000000u) {  // 16: make it 17
      significand *= 10;
      --exponent;
    }
    const uint64_t tail = significand % 100;
    if (tail >= 50 - 12 && tail <= 50 + 12) return false;
    significand = significand / 100 + (tail > 50 ? 1 : 0);
    exponent += 2;
    if (significand == 1000000000000000u) {  // 999...9 rounded up
      significand /= 10;
      ++exponent;
    }
  }
  const auto end = std::to_chars(r.digits, r.digits + sizeof r.digits, significand);
  r.count = static_cast<int>(end.ptr - r.digits);
  r.exponent = exponent + r.count - 1;
  DropTrailingZeros(r);
  return true;
}

void FifteenDigits(double magnitude, RoundedDigits& r) {
  char text[40];
  const auto end = fmt::format_to(text, FMT_COMPILE("{:.14e}"), magnitude);
  ReadScientific(text, end, r);
  DropTrailingZeros(r);
}

}  // namespace

size_t WriteNumberText(double x, char16_t* out) {
  if (std::isnan(x)) return CopyAscii("NaN", out);
  if (std::isinf(x)) return CopyAscii(x < 0 ? "-Infinity" : "Infinity", out);
  if (x == 0) return CopyAscii("0", out);  // negative zero too

  size_t n = 0;
  if (x < 0) out[n++] = u'-';
  const double magnitude = std::fabs(x);
  // Whole numbers below 1E15 have at most 15 digits, all exact: the text is
  // those digits. Most results are such numbers, so they are written first.
  if (magnitude < 1e15 && magnitude == std::trunc(magnitude)) {
    char16_t digits[16];
    size_t first = std::size(digits);
    for (uint64_t w = static_cast<uint64_t>(magnitude); w != 0; w /= 10)
      digits[--first] = static_cast<char16_t>(u'0' + w % 10);
    for (; first < std::size(digits); ++first) out[n++] = digits[first];
    return n;
  }
  RoundedDigits r;
  if (!ShortestDigits(magnitude, r)) FifteenDigits(magnitude, r);
  const char* digits = r.digits;
  const int count = r.count;
  const int exponent = r.exponent;

  if (exponent >= 15 || exponent < -4) {
    out[n++] = static_cast<char16_t>(digits[0]);
    if (count > 1) {
      out[n++] = u'.';
      for (int i = 1; i < count; ++i) out[n++] = static_cast<char16_t>(digits[i]);
    }
    out[n++] = u'E';
    out[n++] = exponent < 0 ? u'-' : u'+';
    char e[8];
    const auto er = std::to_chars(e, e + sizeof e, exponent < 0 ? -exponent : exponent);
    for (const char* q = e; q != er.ptr; ++q) out[n++] = static_cast<char16_t>(*q);
  } else if (exponent >= 0) {
    for (int i = 0; i <= exponent; ++i) out[n++] = static_cast<char16_t>(i < count ? digits[i] : '0');
    if (count > exponent + 1) {
      out[n++] = u'.';
      for (int i = exponent + 1; i < count; ++i) out[n++] = static_cast<char16_t>(digits[i]);
    }
  } else {
    out[n++] = u'0';
    out[n++] = u'.';
    for (int i = -1; i > exponent; --i) out[n++] = u'0';
    for (int i = 0; i < count; ++i) out[n++] = static_cast<char16_t>(digits[i]);
  }
  return n;
}

void NumberToTextIn(double x, Text& out) {
  char16_t buf[kNumberTextCapacity];
  out.assign(buf, WriteNumberText(x, buf));
}

Text TypedNumberText(TextView numberText) {
  Text typed;
  typed.reserve(numberText.size());
  for (size_t i = 0; i < numberText.size(); ++i) {
    const char16_t c = numberText[i];
    if (c == u'+' && i > 0 && numberText[i - 1] == u'E') continue;
    typed.push_back(c == u'E' ? u'e' : c);
  }
  return typed;
}

Text NumberToText(double x) {
  char16_t buf[kNumberTextCapacity];
  return Text(buf, WriteNumberText(x, buf));
}

void Int32ToTextIn(int32_t n, Text& out) {
  char buf[16];
  const auto r = std::to_chars(buf, buf + sizeof buf, n);
  out.assign(buf, r.ptr);
}

// A decimal of at most 15 significant digits survives the trip through a
// double (a double keeps 15 digits of any decimal in its normal range), so
// with a decimal exponent from -4 to 14 it is its own number text exactly
// when it is written in that text's layout: no leading zeros, no trailing
// zeros after the point, "0." before a fraction, no "-0".
//
// One pass checks the layout and gathers the digits as a whole number m; the
// value is then m / 10^(fraction digits), at most 15 significant digits and
// 18 fraction digits: the exact division of ReadPlainDecimal.
namespace {

// The value goes to `value` when it is not null.
bool CheckShortNumberText(TextView t, double* value) {
  size_t i = 0;
  if (i < t.size() && t[i] == u'-') ++i;
  const size_t wholeStart = i;
  uint64_t m = 0;  // may wrap for a long run of digits, which fails below anyway
  for (; i < t.size() && IsDigit(t[i]); ++i) m = m * 10 + static_cast<unsigned>(t[i] - u'0');
  const size_t wholeDigits = i - wholeStart;
  if (wholeDigits == 0) return false;
  size_t fractionDigits = 0, fractionZeros = 0;
  if (i < t.size()) {
    if (t[i] != u'.') return false;
    const size_t fractionStart = ++i;
    for (; i < t.size() && IsDigit(t[i]); ++i) m = m * 10 + static_cast<unsigned>(t[i] - u'0');
    fractionDigits = i - fractionStart;
    if (i != t.size() || fractionDigits == 0 || t.back() == u'0') return false;
    while (t[fractionStart + fractionZeros] == u'0') ++fractionZeros;  // stops: the last digit is not 0
  }
  bool isShort;
  if (t[wholeStart] != u'0') isShort = wholeDigits + fractionDigits <= 15;  // exponent 0 .. 14
  else if (wholeDigits > 1) isShort = false;                                // a leading zero
  else if (fractionDigits == 0) isShort = wholeStart == 0;                  // "0" (and never "-0")
  else isShort = fractionZeros <= 3 && fractionDigits - fractionZeros <= 15;  // exponent -4 .. -1
  if (!isShort) return false;
  if (value != nullptr) {
    const double magnitude = static_cast<double>(m) / kPowersOfTen[fractionDigits];
    *value = wholeStart != 0 ? -magnitude : magnitude;
  }
  return true;
}

}  // namespace

bool IsShortNumberText(TextView text) { return CheckShortNumberText(text, nullptr); }
bool ReadShortNumberText(TextView text, double& value) { return CheckShortNumberText(text, &value); }

Checked<double> TextToNumber(TextView text) {
  if (StartsRadixForm(text)) {
    size_t end = 0;
    const Checked<double> value = ReadRadixForm(text, end);
    if (!value || end != text.size()) return EvaluationFailure;
    return value;
  }
  if (double value; ReadPlainDecimal(text, value)) return value;
  const DecimalShape shape = ScanDecimal(text);
  if (shape.end == 0 || shape.end != text.size()) return EvaluationFailure;
  return ConvertDecimal(text);
}

double LeadingNumber(TextView text) {
  if (StartsRadixForm(text)) {
    // The only start that can read is the whole digit run with its closing "&".
    size_t end = 0;
    const Checked<double> value = ReadRadixForm(text, end);
    return value ? *value : 0.0;
  }
  if (double value; ReadPlainDecimal(text, value)) return value;  // the whole text reads
  const DecimalShape shape = ScanDecimal(text);
  if (shape.end == 0) return 0.0;
  if (const Checked<double> whole = ConvertDecimal(text.substr(0, shape.end))) return *whole;

  // The longest start overflows. Longer exponents only grow the value (a
  // negative exponent only shrinks it, so then no exponent start reads), and
  // longer mantissas only grow it: search each for its longest readable start.
  auto readsUpTo = [&](size_t length) { return ConvertDecimal(text.substr(0, length)); };
  auto longestReadable = [&](size_t lo, size_t hi) {  // readsUpTo(lo) holds
    while (lo < hi) {
      const size_t mid = lo + (hi - lo + 1) / 2;
      if (readsUpTo(mid)) lo = mid;
      else hi = mid - 1;
    }
    return *readsUpTo(lo);
  };
  if (shape.exponentDigitsAt != 0 && !shape.negativeExponent && readsUpTo(shape.exponentDigitsAt + 1))
    return longestReadable(shape.exponentDigitsAt + 1, shape.end - 1);
  if (!readsUpTo(shape.firstDigitAt)) return 0.0;
  return longestReadable(shape.firstDigitAt, shape.mantissaEnd);
}

}  // namespace Runtime
