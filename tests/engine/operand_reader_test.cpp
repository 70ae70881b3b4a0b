// The operand reader accepts a number only in the form the calculator
// writes it, and hands back the value text the operators read.
#include <gtest/gtest.h>

#include "operand_reader.h"
#include "operator_code.h"
#include "test_support.h"

using namespace Module1;

namespace {

// char16_t copies of the operator codes, so they can sit in braced u16string initialisers beside
// plain digit characters.
constexpr char16_t kMinus = Minus, kExpMinus = ExpMinus, kPlus = Plus, kMul = Mul;

// Three outcomes of a read: readable true, readable false, or nullopt when the read ends the
// evaluation. It also keeps what was left in the output string.
struct Outcome {
  std::optional<bool> readable;  // nullopt: the read ends the evaluation
  std::u16string value;
};

Outcome Read(std::u16string_view operand) {
  // Seeded so a test can tell whether ReadOperand wrote to the output; a rejected read must leave
  // this text as it was.
  std::u16string value = u"untouched";
  const auto r = ReadOperand(operand, value);
  return {r, value};
}

}  // namespace

TEST(ReadOperand, AcceptsCanonicalFormsWithTheirValueTexts) {
  struct Case { std::u16string operand; std::u16string_view value; };
  // Each operand is paired with the value text it must yield. For example, "1e20" comes back as
  // "1e+20", and "50%" comes back as "0.5".
  const Case cases[] = {
      {u"0", u"0"},
      {u"-1", u"-1"},
      {std::u16string{kMinus, u'3'}, u"-3"},
      {u"0.5", u"0.5"},
      {u"1e20", u"1e+20"},
      {std::u16string{u'1', kExpMinus, u'7'}, u"1e-7"},
      {u"pi", u"3.1415926536"},
      {u"pi%", u"0.031415926536"},
      {u"50%", u"0.5"},
      {u"1%", u"0.01"},
      {u"0.001%", u"1E-5"},  // a percentage is written back as a number text
      {u"&hff", u"&hff&"},
      {u"&h0", u"&h0&"},
      {u"&h10%", u"0.16"},
      {u"&o17", u"&o17&"},
      {u"&hffffffff", u"&hffffffff&"},
      {u"&o37777777777", u"&o37777777777&"},
  };
  for (const Case& c : cases) {
    const Outcome o = Read(c.operand);
    EXPECT_EQ(o.readable, true) << Show(c.operand);
    EXPECT_EQ(o.value, c.value) << Show(c.operand);
  }
}

TEST(ReadOperand, RejectsNonCanonicalTextsAndLeavesTheValueUntouched) {
  // Texts that differ only in form from an accepted one, such as "1.50", "007" or "&hFF", are
  // rejected rather than rewritten.
  const std::u16string cases[] = {
      u"", u"%", u"1.50", u"007", u".5", std::u16string{kPlus, u'5'}, u"1e5", u"1e400",
      u"0.0000001", u"1e-07", u"true", u"false", u"True", u"2pi", u"pi2",
      std::u16string{kMinus} + u"pi", u"5%%", u"&h0ff", u"&hFF", u"&o017", u"1.5e+20",
      std::u16string{u'2', kMul, u'3'}, u"infinity", std::u16string{kMinus} + u"infinity", u"nan",
      u"1,2", u"(1)",
  };
  for (const std::u16string& operand : cases) {
    const Outcome o = Read(operand);
    EXPECT_EQ(o.readable, false) << Show(operand);
    EXPECT_EQ(o.value, u"untouched") << Show(operand);
  }
}

TEST(ReadOperand, UnreadableRadixFormsEndTheEvaluation) {
  // Unlike the rejections above, these give nullopt. That includes "&hff&", the form a radix value
  // text already carries.
  const std::u16string cases[] = {
      u"&h", u"&hfe", u"&o19", u"&h100000000", u"&o40000000000", u"&hff&",  // read a second time
      std::u16string{u'&', u'h', u'1', kMul, u'2'},
  };
  for (const std::u16string& operand : cases) EXPECT_EQ(Read(operand).readable, std::nullopt) << Show(operand);
}

// Input and output may be the same string, and a rejected read leaves it unchanged.
TEST(ReadOperand, MayReadIntoTheTextItReads) {
  std::u16string text = u"1e20";
  EXPECT_EQ(ReadOperand(text, text), true);
  EXPECT_EQ(text, u"1e+20");
  std::u16string bad = u"1.50";
  EXPECT_EQ(ReadOperand(bad, bad), false);
  EXPECT_EQ(bad, u"1.50");
}
