// The fast path for whole numbers below 1E15 must give what the general path
// gives (read both operands, compute on their value texts, normalise the
// result) whenever it answers, and must leave to it every case near its
// limits: 15 versus 16 digits, results reaching 1E15, "-0", leading zeros,
// zero divisors, 32-bit ranges.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "expression_encoding.h"
#include "operand_reader.h"
#include "operator_code.h"
#include "operator_semantics.h"
#include "whole_number_operation.h"
#include "show_text.h"

using namespace Module1;

namespace {

// What an infix application writes in place of operator and operands, or
// nullopt when it does not apply.
std::optional<std::u16string> GeneralPath(char16_t code, std::u16string_view left, std::u16string_view right) {
  std::u16string a, b, result;
  const auto readLeft = ReadOperand(left, a);
  if (!readLeft || !*readLeft) return std::nullopt;
  const auto readRight = ReadOperand(right, b);
  if (!readRight || !*readRight) return std::nullopt;
  if (!ComputeOperation(code, a, b, result)) return std::nullopt;
  NormalizeSigns(result);
  return result;
}

std::u16string Encoded(std::u16string_view typed) {
  std::u16string out(typed);
  for (char16_t& c : out)
    if (c == u'-') c = Minus;
  return out;
}

constexpr char16_t kInfixCodes[] = {Pow, Div, Mul, IntDiv, Mod, Minus, Plus, Greater, Less, NotEqual,
                                    LessEqual, GreaterEqual, BitAnd, BitOr, BitXor, BitEqv, And, Or, Xor, Eqv};

// Checks one pair under every infix code; counts how often the fast path answered.
int CheckPair(std::u16string_view left, std::u16string_view right) {
  int answered = 0;
  for (char16_t code : kInfixCodes) {
    std::u16string fast = u"untouched";
    const bool took = TryWholeNumberOperation(code, left, right, fast);
    if (!took) {
      EXPECT_EQ(fast, u"untouched") << "code " << int(code) << ' ' << Show(left) << ' ' << Show(right);
      continue;
    }
    ++answered;
    const auto general = GeneralPath(code, left, right);
    EXPECT_EQ(general, fast) << "code " << int(code) << ' ' << Show(left) << ' ' << Show(right);
  }
  return answered;
}

}  // namespace

TEST(WholeNumberOperation, AgreesWithTheGeneralPathAtTheEdges) {
  const std::vector<std::u16string> operands = {
      u"0", u"1", u"-1", u"2", u"-2", u"7", u"-7", u"10", u"12", u"-36", u"4096",
      u"2147483647", u"-2147483648", u"2147483648", u"-2147483649", u"4294967296",
      u"31622776", u"31622777", u"999999999999999", u"-999999999999999",
      u"500000000000000", u"-500000000000000", u"100000000000000",
      // Not whole numbers below 1E15 in their own text: the general path must decide.
      u"-0", u"00", u"007", u"1000000000000000", u"9007199254740993", u"1.5", u"0.5", u"1e20",
      u"pi", u"12%", u"&hff", u"", u"-", u"1-", u"--1", u"+1", u"1 ", u"\uFF11"};
  int answered = 0;
  for (const auto& l : operands)
    for (const auto& r : operands) answered += CheckPair(Encoded(l), Encoded(r));
  EXPECT_GT(answered, 2000);  // the fast path is taken where it should be
}

TEST(WholeNumberOperation, LeavesTheLimitsToTheGeneralPath) {
  struct Case { char16_t code; std::u16string_view left, right; };
  const Case cases[] = {
      {Plus, u"999999999999999", u"1"},            // 1E+15: the text has an exponent
      {Minus, u"-999999999999999", u"1"},
      {Mul, u"31622777", u"31622777"},             // just above 1E15
      {Mul, u"999999999999999", u"999999999999999"},  // far beyond 64 bits
      {Div, u"1", u"0"}, {Div, u"0", u"0"}, {Div, u"7", u"2"},
      {IntDiv, u"1", u"0"}, {Mod, u"1", u"0"},
      {IntDiv, u"-2147483648", u"-1"},             // the quotient that does not fit
      {IntDiv, u"2147483648", u"2"},               // out of the 32-bit range
      {Pow, u"2", u"10"}, {BitAnd, u"6", u"3"},    // not taken at all
      {Plus, u"-0", u"1"}, {Plus, u"01", u"1"}, {Plus, u"1000000000000000", u"0"},
  };
  for (const Case& c : cases) {
    std::u16string out = u"untouched";
    EXPECT_FALSE(TryWholeNumberOperation(c.code, Encoded(c.left), Encoded(c.right), out))
        << int(c.code) << ' ' << Show(c.left) << ' ' << Show(c.right);
  }
  std::u16string out;
  ASSERT_TRUE(TryWholeNumberOperation(Mul, Encoded(u"31622776"), Encoded(u"31622776"), out));
  EXPECT_EQ(out, u"999999961946176");
  ASSERT_TRUE(TryWholeNumberOperation(Minus, u"3", u"5", out));
  EXPECT_EQ(out, (std::u16string{Minus, u'2'}));
}

TEST(WholeNumberOperation, AgreesWithTheGeneralPathOnRandomPairs) {
  std::mt19937_64 random(22);
  auto operand = [&] {
    const int digits = 1 + static_cast<int>(random() % 16);
    std::u16string t;
    if (random() % 3 == 0) t.push_back(Minus);
    for (int i = 0; i < digits; ++i) t.push_back(static_cast<char16_t>(u'0' + random() % 10));
    return t;
  };
  int answered = 0;
  for (int i = 0; i < 20000; ++i) answered += CheckPair(operand(), operand());
  EXPECT_GT(answered, 20000);
}
