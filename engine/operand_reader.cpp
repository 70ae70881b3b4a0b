// operand_reader.cpp - the canonical-form check for operands.
#include "operand_reader.h"

#include "number_text.h"
#include "operator_code.h"

namespace Module1 {
namespace {

using Runtime::Checked;
using Runtime::EvaluationFailure;

constexpr std::u16string_view kPi = u"3.1415926536";
constexpr std::u16string_view kPiPercent = u"0.031415926536";

// Writes "e" as "e+", Minus as "-" and ExpMinus as "e-", in one pass; the
// "e" of an ExpMinus gets no "+" because it is written after the "e" rule.
void Rewrite(std::u16string_view operand, std::u16string& out) {
  out.clear();
  out.reserve(operand.size() + 4);
  for (char16_t c : operand) {
    if (c == u'e') {
      out += u"e+";
    } else if (c == Minus) {
      out.push_back(u'-');
    } else if (c == ExpMinus) {
      out += u"e-";
    } else {
      out.push_back(c);
    }
  }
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

}  // namespace

Checked<bool> ReadOperand(std::u16string_view operand, std::u16string& valueText) {
  bool percent = false;
  if (!operand.empty() && operand.back() == u'%') {
    operand.remove_suffix(1);
    percent = true;
  }
  std::u16string rewritten;
  Rewrite(operand, rewritten);

  if (rewritten == u"pi") {
    valueText.assign(percent ? kPiPercent : kPi);
    return true;
  }

  const bool hex = rewritten.starts_with(u"&h");
  const bool octal = rewritten.starts_with(u"&o");
  double value = 0;
  bool readable = false;
  if (hex || octal) {
    rewritten.push_back(u'&');
    const Checked<double> number = Runtime::TextToNumber(rewritten);
    if (!number) return EvaluationFailure;
    value = *number;
    const std::u16string digits = hex ? Runtime::HexText(static_cast<int32_t>(value))
                                      : Runtime::OctText(static_cast<int32_t>(value));
    const std::u16string_view inner = std::u16string_view(rewritten).substr(2, rewritten.size() - 3);
    readable = EqualsLowerCase(inner, digits.data(), digits.size());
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

}  // namespace Module1
