// An operand in its own short number text, or a radix form in the digits
// the calculator writes, is read straight to its value
// (ReadOperandValue) and computed on (ComputeOnValues), skipping the value
// texts. Wherever it says yes, the result must be the general path's: both
// operands through ReadOperand, then ComputeOperation on the value texts;
// and it must say no to every operand that is not such a text.
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "number_text.h"
#include "operand_reader.h"
#include "operator_code.h"
#include "operator_semantics.h"
#include "show_text.h"

using namespace Module1;

namespace {

std::u16string Encoded(std::u16string_view typed) {
  std::u16string out(typed);
  for (char16_t& c : out)
    if (c == u'-') c = Minus;
  return out;
}

std::optional<std::u16string> GeneralPath(char16_t code, std::u16string_view left, std::u16string_view right) {
  std::u16string a, b, result;
  const auto readLeft = ReadOperand(left, a);
  const auto readRight = ReadOperand(right, b);
  if (!readLeft || !*readLeft || !readRight || !*readRight) return std::nullopt;
  if (!ComputeOperation(code, a, b, result)) return std::nullopt;
  return result;
}

// Checks every infix code on one pair; returns whether the short path took it.
bool CheckPair(std::u16string_view left, std::u16string_view right) {
  double a = 0, b = 0;
  if (!ReadOperandValue(left, a) || !ReadOperandValue(right, b)) return false;
  for (char16_t code = Pow; code <= kLastOperator; ++code) {
    if (IsPrefixOperator(code)) continue;
    std::u16string fast;
    const std::optional<std::u16string> fastResult =
        ComputeOnValues(code, a, b, fast) ? std::optional(fast) : std::nullopt;
    EXPECT_EQ(fastResult, GeneralPath(code, left, right))
        << "code " << int(code) << ' ' << Show(left) << ' ' << Show(right);
  }
  return true;
}

}  // namespace

TEST(OperandValue, ReadsExactlyTheTextsReadOperandTakesAsTheyStand) {
  struct Case { std::u16string_view typed; std::optional<double> value; };
  const Case cases[] = {
      {u"0", 0}, {u"7", 7}, {u"-7", -7}, {u"0.5", 0.5}, {u"-0.5", -0.5}, {u"12.25", 12.25},
      {u"0.0001", 0.0001}, {u"0.000123456789012345", 0.000123456789012345},
      {u"123456789012345", 123456789012345.0}, {u"99999999999999.9", 99999999999999.9},
      // Not in their own short number text: ReadOperand decides them.
      {u"-0", std::nullopt}, {u"0.00001", std::nullopt}, {u"1.50", std::nullopt},
      {u"007", std::nullopt}, {u".5", std::nullopt}, {u"5.", std::nullopt},
      {u"1234567890123456", std::nullopt}, {u"1e20", std::nullopt}, {u"pi", std::nullopt},
      {u"50%", std::nullopt}, {u"--5", std::nullopt},
      {u"-", std::nullopt}, {u"", std::nullopt}, {u"1-2", std::nullopt}, {u"+5", std::nullopt},
      // Radix forms in the digits the calculator writes, as 32-bit two's complements.
      {u"&hff", 255}, {u"&h0", 0}, {u"&h7fffffff", 2147483647}, {u"&h80000000", -2147483648.0},
      {u"&hffffffff", -1}, {u"&o17", 15}, {u"&o37777777777", -1}, {u"&o0", 0},
      {u"&h0ff", std::nullopt}, {u"&h00", std::nullopt}, {u"&h100000000", std::nullopt},
      {u"&o40000000000", std::nullopt}, {u"&o8", std::nullopt}, {u"&hg", std::nullopt},
      {u"&h", std::nullopt}, {u"&o", std::nullopt}, {u"&x1", std::nullopt}, {u"&hff%", std::nullopt},
      {u"&h1f&", std::nullopt}, {u"&hFF", std::nullopt},
      {u"&hfe", std::nullopt}, {u"&he", std::nullopt},  // an "e" is read as an exponent's: these fail
  };
  for (const Case& c : cases) {
    double value = 0;
    const bool took = ReadOperandValue(Encoded(c.typed), value);
    EXPECT_EQ(took ? std::optional(value) : std::nullopt, c.value) << Show(c.typed);
    if (took) {  // and ReadOperand takes it, with a value text of that value
      std::u16string valueText;
      EXPECT_EQ(ReadOperand(Encoded(c.typed), valueText), true) << Show(c.typed);
      EXPECT_EQ(Runtime::TextToNumber(valueText), value) << Show(c.typed);
      EXPECT_EQ(Runtime::LeadingNumber(valueText), value) << Show(c.typed);
    }
  }
  double value = 0;
  EXPECT_FALSE(ReadOperandValue(u"-5", value));  // a typed "-" is never an encoded sign
}

TEST(OperandValue, ComputesWhatTheGeneralPathComputes) {
  const std::vector<std::u16string> operands = {
      u"0", u"1", u"-1", u"2", u"3", u"-3", u"0.5", u"-0.5", u"0.1", u"0.2", u"0.3", u"1.5", u"2.5",
      u"-2.5", u"3.5", u"10", u"0.0001", u"-0.0003", u"123456789012345", u"-999999999999999",
      u"99999999999999.9", u"2147483647.5", u"-2147483648.5", u"2147483648", u"4294967295",
      u"0.000999999999999999", u"3.1415926536", u"1.7976931348623", u"&hff", u"&h80000000",
      u"&hffffffff", u"&o17", u"&h0"};
  int taken = 0;
  for (const auto& l : operands)
    for (const auto& r : operands) taken += CheckPair(Encoded(l), Encoded(r));
  EXPECT_EQ(taken, static_cast<int>(operands.size() * operands.size()));

  std::mt19937_64 random(2022);
  for (int i = 0; i < 20000; ++i) {
    auto operand = [&] {
      std::u16string t = random() % 3 == 0 ? u"-" : u"";
      const int whole = 1 + static_cast<int>(random() % 8), fraction = static_cast<int>(random() % 8);
      t += static_cast<char16_t>(u'1' + random() % 9);
      for (int k = 1; k < whole; ++k) t += static_cast<char16_t>(u'0' + random() % 10);
      if (fraction > 0) {
        t += u'.';
        for (int k = 1; k < fraction; ++k) t += static_cast<char16_t>(u'0' + random() % 10);
        t += static_cast<char16_t>(u'1' + random() % 9);
      }
      return Encoded(t);
    };
    EXPECT_TRUE(CheckPair(operand(), operand()));
  }
}
