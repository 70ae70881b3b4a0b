// operand_reader.cpp - the canonical-form check for operands.
#include "operand_reader.h"

#include <charconv>
#include <cstdint>
#include <limits>

#include "engine_limits.h"
#include "number_text.h"
#include "operator_code.h"

namespace Module1 {
namespace {

using Runtime::Checked;
using Runtime::EvaluationFailure;

// Writes "e" as "e+", Minus as "-" and ExpMinus as "e-", in one pass; the
// "e" of an ExpMinus gets no "+" because it is written after the "e" rule.
// `out` has room for twice the operand's length; returns the length written.
size_t Rewrite(std::u16string_view operand, char16_t* out) {
  size_t n = 0;
  for (char16_t c : operand) {
    if (c == u'e') {
      out[n++] = u'e';
      out[n++] = u'+';
    } else if (c == Minus) {
      out[n++] = u'-';
    } else if (c == ExpMinus) {
      out[n++] = u'e';
      out[n++] = u'-';
    } else {
      out[n++] = c;
    }
  }
  return n;
}

// Operands are short; a long one (a pasted run of digits) takes the heap.
class RewriteBuffer {
 public:
  explicit RewriteBuffer(size_t operandLength) {
    const size_t needed = 2 * operandLength + 1;  // every unit doubled, and an "&"
    if (needed > kInline) heap_.resize(needed);
    data_ = needed > kInline ? heap_.data() : inline_;
  }
  char16_t* data() { return data_; }

 private:
  static constexpr size_t kInline = 96;
  char16_t inline_[kInline];
  std::u16string heap_;
  char16_t* data_;
};

// The length of the sign (0 or 1) when `operand` is an optional Minus and a
// plain decimal in its own short number text (Runtime::IsShortNumberText);
// -1 otherwise. After the sign must come a digit: a second sign makes no
// number, and "-0" is not the text of 0. With `magnitude`, also the value
// of the decimal after the sign.
int ShortNumberSignLength(std::u16string_view operand, double* magnitude = nullptr) {
  const bool negative = !operand.empty() && operand[0] == Minus;
  const std::u16string_view digits = operand.substr(negative ? 1 : 0);
  if (digits.empty() || digits[0] < u'0' || digits[0] > u'9' || (negative && digits == u"0")) return -1;
  const bool isShort = magnitude != nullptr ? Runtime::ReadShortNumberText(digits, *magnitude)
                                            : Runtime::IsShortNumberText(digits);
  return !isShort ? -1 : negative ? 1 : 0;
}

bool EqualsLowerCase(std::u16string_view text, const char16_t* digits, size_t length) {
  if (text.size() != length) return false;
  for (size_t i = 0; i < length; ++i) {
    char16_t c = digits[i];
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + (u'a' - u'A'));
    if (text[i] != c) return false;
  }
  return true;
}

// The digits the calculator writes for a radix form's value, lower-cased:
// the digits of the 32-bit two's complement, no leading zeros.
bool EqualsRadixDigits(std::u16string_view text, int32_t value, int base) {
  char digits[16];
  const auto end = std::to_chars(digits, digits + sizeof digits, static_cast<uint32_t>(value), base);
  const size_t length = static_cast<size_t>(end.ptr - digits);
  if (text.size() != length) return false;
  for (size_t i = 0; i < length; ++i)
    if (text[i] != static_cast<char16_t>(digits[i])) return false;
  return true;
}

}  // namespace

Checked<bool> ReadOperand(std::u16string_view operand, std::u16string& valueText) {
  // The common case: a plain decimal in its own short number text is its
  // value text, its sign spelled "-".
  if (const int sign = ShortNumberSignLength(operand); sign >= 0) {
    valueText.assign(operand);
    if (sign != 0) valueText[0] = u'-';
    return true;
  }
  bool percent = false;
  if (!operand.empty() && operand.back() == u'%') {
    operand.remove_suffix(1);
    percent = true;
  }
  RewriteBuffer buffer(operand.size());
  size_t length = Rewrite(operand, buffer.data());
  std::u16string_view rewritten(buffer.data(), length);

  if (rewritten == u"pi") {
    if (percent) {
      Runtime::NumberToTextIn(kPi / 100, valueText);
    } else {
      valueText.assign(kPiText);
    }
    return true;
  }

  const bool hex = rewritten.starts_with(u"&h");
  const bool octal = rewritten.starts_with(u"&o");
  double value = 0;
  bool readable = false;
  if (hex || octal) {
    buffer.data()[length++] = u'&';
    rewritten = std::u16string_view(buffer.data(), length);
    const Checked<double> number = Runtime::TextToNumber(rewritten);
    if (!number) return EvaluationFailure;
    value = *number;
    readable = EqualsRadixDigits(rewritten.substr(2, rewritten.size() - 3), static_cast<int32_t>(value),
                                 hex ? 16 : 8);
  } else if (Runtime::IsShortNumberText(rewritten)) {
    readable = true;  // its own number text: the common case, without converting twice
    if (percent) value = Runtime::LeadingNumber(rewritten);
  } else {
    value = Runtime::LeadingNumber(rewritten);
    char16_t buf[Runtime::kNumberTextCapacity];
    const size_t n = Runtime::WriteNumberText(value, buf);
    readable = EqualsLowerCase(rewritten, buf, n);
  }
  if (!readable) return false;

  if (percent) {
    Runtime::NumberToTextIn(value / 100, valueText);
  } else {
    valueText.assign(rewritten);
  }
  return true;
}

namespace {

// "&h" or "&o" and the digits of a 32-bit value as the calculator writes
// them, lower-cased (no leading zero, "0" alone for zero): its value as a
// 32-bit two's complement, as the radix form reads. Not a digit "e": the
// operand reader writes every "e" as "e+", which no radix form survives.
bool ReadCanonicalRadixForm(std::u16string_view operand, double& value) {
  const unsigned base = operand[1] == u'h' ? 16 : operand[1] == u'o' ? 8 : 0;
  const std::u16string_view digits = operand.substr(2);
  if (base == 0 || digits.empty() || digits.size() > kMostOctalDigits ||
      (digits[0] == u'0' && digits.size() > 1))
    return false;
  uint64_t v = 0;
  for (char16_t c : digits) {
    unsigned d = 16;
    if (c >= u'0' && c <= u'9') d = c - u'0';
    else if (c >= u'a' && c <= u'f' && c != u'e') d = c - u'a' + 10;
    if (d >= base) return false;
    v = v * base + d;
  }
  if (v > std::numeric_limits<uint32_t>::max()) return false;
  value = static_cast<double>(static_cast<int32_t>(static_cast<uint32_t>(v)));
  return true;
}

}  // namespace

bool ReadOperandValue(std::u16string_view operand, double& value) {
  if (operand.size() > 2 && operand[0] == u'&') return ReadCanonicalRadixForm(operand, value);
  const int sign = ShortNumberSignLength(operand, &value);
  if (sign < 0) return false;
  if (sign != 0) value = -value;
  return true;
}

}  // namespace Module1
