// Expressions without parentheses: code order as precedence, signs, prefix
// operators, the 32-bit operators and their failures.
#include <gtest/gtest.h>

#include "evaluator_state.h"
#include "expression_encoding.h"
#include "flat_evaluator.h"
#include "test_support.h"

using namespace Module1;

// A lone operand still goes through the final check, which takes only a value written the way the
// engine writes it. "1.50", "1e5" and "0.0000001" come back empty, hex and octal gain a closing
// "&", and pi is shown rounded.
TEST(EvaluateFlat, FinalCheckAlone) {
  ExpectResults({{u"42", u"42"}, {u"", u""}, {u"-3", u"-3"}, {u"1.50", u""}, {u"&hff", u"&hff&"},
                 {u"&o17", u"&o17&"}, {u"1e20", u"1E+20"}, {u"1e5", u""}, {u"1E-7", u"1E-7"},
                 {u"0.0000001", u""}, {u"pi", u"3.1415926536"}, {u"abc", u""}});
}

// Precedence follows the order of the codes, one level per code, so "/" is applied before "*" and
// ">" before "<" even when they stand further right.
TEST(EvaluateFlat, EachCodeIsItsOwnPrecedenceLevel) {
  ExpectResults({
      {u"3*1/3", u"0.999999999999999"},  // "/" first: 3 * 0.333333333333333
      {u"7\\2*3", u"1"},                 // the product 6 first
      {u"8/2/2", u"2"},
      {u"2^3^2", u"64"},                 // powers group to the left
      {u"1<2>0", u"0"},                  // "2>0" first
      {u"1+2>2", u"1"},
      {u"1-2+3", u"2"},
      {u"10-4-3", u"3"},
      {u"2+3*4", u"14"},
      {u"10 mod 4*2", u"2"},             // mod after *
      {u"1<2 and 3>2", u"1"},
      {u"not 0 and 1", u"1"},
  });
}

// A minus right after an operator is the operand's own sign. A second sign, a leading "+" or a
// missing operand on either side leaves nothing to read, and the result is empty.
TEST(EvaluateFlat, SignsAndSubtractions) {
  ExpectResults({
      {u"-2^2", u"-4"},  // a base takes no sign from its left
      {u"2^-1", u"0.5"},
      {u"8-2*3", u"2"},
      {u"1-2*-3", u"7"},
      {u"4+-3*2", u"-2"},
      {u"2--3*4", u"14"},
      {u"-6/-2", u"3"},
      {u"5--3", u"8"},
      {u"-5-2", u"-7"},
      {u"--5", u""},
      {u"5-", u""},
      {u"+3", u""},
      {u"3*", u""},
      {u"*3", u""},
  });
}

TEST(EvaluateFlat, ComparisonsCompareValues) {
  ExpectResults({{u"10>9", u"1"}, {u"9>10", u"0"}, {u"2<10", u"1"}, {u"2<>2", u"0"},
                 {u"2<=2", u"1"}, {u"3>=4", u"0"}, {u"&hff>254", u"1"}});
}

// These operators round their operands half to even and fail when an operand or the result falls
// outside 32 bits: -2147483648\-1 would be 2147483648. Integer division truncates, and mod takes
// the sign of the dividend.
TEST(EvaluateFlat, ThirtyTwoBitOperators) {
  ExpectResults({
      {u"-7\\2", u"-3"}, {u"7 mod -3", u"1"}, {u"-7 mod 3", u"-1"},
      {u"2.5\\1", u"2"}, {u"3.5\\1", u"4"},  // operands rounded half to even
      {u"5\\0", u""}, {u"5 mod 0", u""},
      {u"-2147483648\\-1", u""}, {u"-2147483648 mod -1", u""},
      {u"-2147483648\\1", u"-2147483648"},
      {u"3 band 5", u"1"}, {u"3 bor 5", u"7"}, {u"3 bxor 5", u"6"}, {u"3 beqv 5", u"-7"},
      {u"2147483648 band 1", u""},          // outside 32 bits
      {u"&hffffffff band 255", u"255"},
      {u"bnot 0", u"-1"}, {u"bnot 2.5", u"-3"}, {u"bnot 1+1", u"-3"},
  });
}

// Any nonzero value counts as true and the result is 1 or 0; eqv gives 1 when both sides agree, as
// 2 and 3 are both true.
TEST(EvaluateFlat, LogicalOperators) {
  ExpectResults({
      {u"not 0", u"1"}, {u"not 7", u"0"}, {u"not -1", u"0"},
      {u"2 and 3", u"1"}, {u"2 and 0", u"0"}, {u"0 or 0", u"0"}, {u"0 or 5", u"1"},
      {u"2 xor 3", u"0"}, {u"2 xor 0", u"1"}, {u"2 eqv 3", u"1"}, {u"0 eqv 5", u"0"},
  });
}

TEST(EvaluateFlat, PrefixOperatorsJoinTheirResultToTheLeft) {
  ExpectResults({
      {u"5 not 0", u"51"},  // the 5 stays; "1" is joined to it
      {u"-not 0", u"-1"},
      {u"2*not 0", u""}, {u"1+bnot 0", u""}, {u"not not 1", u""}, {u"not", u""},
  });
}

TEST(EvaluateFlat, OtherOperandForms) {
  ExpectResults({
      {u"50%*2", u"1"}, {u"pi*2", u"6.2831853072"}, {u"1e20*2", u"2E+20"},
      {u"&hff+1", u"256"}, {u"&hff*1", u"255"}, {u"&o17-1", u"14"},
      {u"&hfe", u""}, {u"1/0", u""}, {u"1e308*10", u""}, {u"0/0", u""},
      {u"5 MOD 3", u""}, {u"1=2", u""}, {u"1e+20", u""},
  });
}

// On success the state keeps the plain value text, with "-" and a lower-case "e+", rather than the
// display form the final check returns.
TEST(EvaluateFlat, ValueTextsOnSuccess) {
  struct Case { std::u16string_view typed, value; };
  const Case cases[] = {{u"-3", u"-3"}, {u"1e20*2", u"2e+20"}, {u"1e25", u"1e+25"}, {u"1/2", u"0.5"}};
  for (const Case& c : cases) {
    EvaluatorState state;
    state.currentText = EncodeExpression(c.typed);
    NormalizeSigns(state.currentText);
    EvaluateFlat(state);
    EXPECT_TRUE(state.succeeded) << Show(c.typed);
    EXPECT_EQ(state.currentText, c.value) << Show(c.typed);
  }
}

TEST(EvaluateFlat, ControlCharactersActAsOperators) {
  // Codes 0 to 21 typed or pasted into the text are operator characters.
  const std::u16string tab = u"1\t2";               // code 9: <>
  const std::u16string nul{u'2', u'\0', u'3'};      // code 0: ^
  const std::u16string five{u'7', u'\u0005', u'2'};  // code 5: -
  const std::u16string vt{u'6', u'\u000B', u'7'};   // code 11: >=
  const std::u16string expMinus{u'1', u'\u0016', u'5'};  // code 22 belongs to the number
  // In turn: code 9 gives 1<>2 = 1, code 0 gives 2^3 = 8, code 5 gives 7-2 = 5, code 11 gives 6>=7
  // = 0, and code 22 joins 1 and 5 into 1E-5.
  EXPECT_EQ(Eval(tab), u"1");
  EXPECT_EQ(Eval(nul), u"8");
  EXPECT_EQ(Eval(five), u"5");
  EXPECT_EQ(Eval(vt), u"0");
  EXPECT_EQ(Eval(expMinus), u"1E-5");
}
