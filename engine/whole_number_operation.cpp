// whole_number_operation.cpp - the fast path for whole numbers below 1E15.
#include "whole_number_operation.h"

#include <cstdint>
#include <limits>

#include "engine_limits.h"
#include "operator_code.h"
#include "operator_semantics.h"

namespace Module1 {
namespace {

// An optional Minus, then 1 to 15 digits without a leading zero, or "0"
// alone: exactly the number texts of whole values below 1E15 ("-0" is none).
bool ReadShortInteger(std::u16string_view t, int64_t& value) {
  size_t i = 0;
  const bool negative = !t.empty() && t[0] == Minus;
  if (negative) i = 1;
  const size_t digits = t.size() - i;
  if (digits == 0 || digits > kMostWholeDigits) return false;
  if (t[i] == u'0' && (digits > 1 || negative)) return false;
  int64_t v = 0;
  for (; i < t.size(); ++i) {
    const char16_t c = t[i];
    if (c < u'0' || c > u'9') return false;
    v = v * 10 + (c - u'0');
  }
  value = negative ? -v : v;
  return true;
}

// The number text of a whole value below 1E15, sign as Minus.
bool WriteShortInteger(int64_t value, std::u16string& out) {
  if (value <= -kFirstWholeWithExponent || value >= kFirstWholeWithExponent) return false;
  char16_t digits[kMostWholeDigits + 1];
  size_t n = sizeof digits / sizeof digits[0];
  uint64_t magnitude = static_cast<uint64_t>(value < 0 ? -value : value);
  do {
    digits[--n] = static_cast<char16_t>(u'0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (value < 0) digits[--n] = Minus;
  out.assign(digits + n, sizeof digits / sizeof digits[0] - n);
  return true;
}

constexpr int64_t kInt32Min = std::numeric_limits<int32_t>::min();
bool Fits32(int64_t v) { return v >= kInt32Min && v <= std::numeric_limits<int32_t>::max(); }

}  // namespace

bool TryWholeNumberOperation(char16_t code, std::u16string_view left, std::u16string_view right,
                              std::u16string& result) {
  int64_t a = 0, b = 0;
  // The right operand first: it is the one typed, the left often a result.
  if (!ReadShortInteger(right, b) || !ReadShortInteger(left, a)) return false;
  switch (code) {
    // Both below 1E15: sums and differences stay exact in a double, and
    // products below 1E15 are exact too, so the double arithmetic of the
    // general path gives these very values. (A zero product may be -0 there;
    // its text is "0" all the same.)
    case Plus: return WriteShortInteger(a + b, result);
    case Minus: return WriteShortInteger(a - b, result);
    case Mul: {
      const int64_t magnitudeA = a < 0 ? -a : a, magnitudeB = b < 0 ? -b : b;
      if (magnitudeA != 0 && magnitudeB > (kFirstWholeWithExponent - 1) / magnitudeA) return false;
      return WriteShortInteger(a * b, result);
    }
    // Only an exact quotient is a whole number; 0/0 and x/0 are left to the general path.
    case Div:
      if (b == 0 || a % b != 0) return false;
      return WriteShortInteger(a / b, result);
    // The 32-bit operators round their operands, which whole numbers in range already are;
    // the one quotient that overflows and a zero divisor are left to the general path.
    case IntDiv: case Mod:
      if (!Fits32(a) || !Fits32(b) || b == 0 || (a == kInt32Min && b == -1)) return false;
      return WriteShortInteger(code == IntDiv ? a / b : a % b, result);
    case Greater: return WriteTruth(a > b, result);
    case Less: return WriteTruth(a < b, result);
    case NotEqual: return WriteTruth(a != b, result);
    case LessEqual: return WriteTruth(a <= b, result);
    case GreaterEqual: return WriteTruth(a >= b, result);
    default: return false;
  }
}

}  // namespace Module1
