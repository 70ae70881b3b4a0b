// explain_failure_test.cpp - the reason and the place given for each kind of failure.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <initializer_list>
#include <random>
#include <string>

#include "evaluator_state.h"
#include "explain_failure.h"
#include "math_ops.h"
#include "test_support.h"

namespace {

using Module1::ExplainFailure;
using Module1::FailureExplanation;
using Module1::FailureKind;
using K = FailureKind;

FailureExplanation Explain(std::u16string_view typed) { return ExplainFailure(typed); }

// A typed text, the kind of its first failure, and the typed units quoted:
// 1-based position, length, and the certain fix if there is one.
struct KindCase {
  std::u16string_view typed;
  FailureKind kind;
  int32_t position;
  int32_t length;
  std::u16string_view fix = {};
};

void ExpectKinds(std::initializer_list<KindCase> cases) {
  for (const KindCase& c : cases) {
    const FailureExplanation x = Explain(c.typed);
    SCOPED_TRACE(Show(c.typed) + " -> " + Show(x.message));
    EXPECT_TRUE(Eval(c.typed).empty());
    EXPECT_EQ(x.kind, c.kind);
    EXPECT_EQ(x.position, c.position);
    EXPECT_EQ(x.length, c.length);
    EXPECT_EQ(x.fix, c.fix);
    if (c.position > 0) {
      EXPECT_EQ(x.text, c.typed.substr(static_cast<size_t>(c.position - 1), static_cast<size_t>(c.length)));
    }
  }
}

TEST(ExplainFailure, NumbersNotInTheCalculatorsOwnFormGetThatForm) {
  ExpectKinds({
      {u"1.50+2", K::NotCanonical, 1, 4, u"1.5"},
      {u"1e5*2", K::NotCanonical, 1, 3, u"100000"},
      {u"0.10*3", K::NotCanonical, 1, 4, u"0.1"},
      {u"1E+20", K::NotCanonical, 1, 5, u"1e20"},   // the "+" split it in two operands
      {u"2*1e+5", K::NotCanonical, 3, 4, u"100000"},
      {u"007", K::NotCanonical, 1, 3, u"7"},
      {u".5", K::NotCanonical, 1, 2, u"0.5"},
      {u"1.50%", K::NotCanonical, 1, 5, u"1.5%"},
      {u"-1.50", K::NotCanonical, 1, 5, u"-1.5"},   // a sign left over by the subtractions
      {u"3 - 1.50", K::NotCanonical, 5, 4, u"1.5"},
      {u"&h0ff", K::NotCanonical, 1, 5, u"&hff"},
      {u"&o017", K::NotCanonical, 1, 5, u"&o17"},
      {u"max(2, 1.0)", K::NotCanonical, 8, 3, u"1"},
  });
}

TEST(ExplainFailure, OperandsThatAreNoNumberAndMissingOperands) {
  ExpectKinds({
      {u"abc", K::NotANumber, 1, 3},
      {u"2+pi2", K::NotANumber, 3, 3},
      {u"5 MOD 3", K::NotANumber, 1, 7},  // operator words count only in lower case
      {u"&hfe", K::NotANumber, 1, 4},
      {u"&h", K::NotANumber, 1, 2},
      {u"(&hff)+1", K::NotANumber, 1, 6},  // a hexadecimal value cannot be read twice
      {u"(1)^x", K::NotANumber, 5, 1},
      {u"2*", K::MissingOperand, 2, 1},
      {u"*3", K::MissingOperand, 1, 1},
      {u"2*not 0", K::MissingOperand, 2, 1},
      {u"not", K::MissingOperand, 1, 3},
      {u"5-", K::MissingOperand, 2, 1},
      {u"(2)^", K::MissingOperand, 4, 1},
      {u"()", K::MissingOperand, 1, 2},
      {u"(,1)", K::MissingOperand, 2, 1},  // quotes the "," after the empty argument
      {u"btm(5)", K::MissingOperand, 1, 6},
  });
}

TEST(ExplainFailure, ParenthesesAndNames) {
  ExpectKinds({
      {u"2*(3+4", K::MissingParenthesis, 3, 1},
      {u"((1)", K::MissingParenthesis, 1, 1},
      {u"(1))", K::ExtraParenthesis, 4, 1},
      {u"2)", K::ExtraParenthesis, 2, 1},
      {u"abc(1)", K::UnknownFunction, 1, 3},
      {u"sinx(1)", K::UnknownFunction, 1, 4},  // names have three letters
      {u"x(1)", K::UnknownFunction, 1, 1},
      {u"2(3)", K::UnknownFunction, 1, 1},
      {u"1+ 123(4)", K::UnknownFunction, 4, 3},
  });
}

TEST(ExplainFailure, ValuesOutsideWhatAFunctionOrOperatorTakes) {
  ExpectKinds({
      {u"log(-1)", K::OutOfDomain, 1, 7},
      {u"log(8,-2)", K::OutOfDomain, 1, 9},
      {u"sqr(-4)", K::OutOfDomain, 1, 7},
      {u"fac(171)", K::OutOfDomain, 1, 8},
      {u"2*fac(171)", K::OutOfDomain, 3, 8},  // the empty value fails only at the "*"
      {u"fac(1e20)", K::OutOfDomain, 1, 9},
      {u"var(0)", K::OutOfDomain, 1, 6},
      {u"2^1024", K::TooLarge, 1, 6},
      {u"(2)^1024", K::TooLarge, 1, 8},
      {u"1e308*10+1", K::TooLarge, 1, 8},
      {u"1/0", K::DivisionByZero, 1, 3},
      {u"0^-1", K::DivisionByZero, 1, 4},
      {u"1e400", K::TooLarge, 1, 5},
      {u"(-8)^0.5", K::NotReal, 1, 8},
      {u"sqr(-8,2)", K::NotReal, 1, 9},
      {u"&h100000000", K::BeyondThirtyTwoBits, 1, 11},
      {u"&o40000000000", K::BeyondThirtyTwoBits, 1, 13},
      {u"2^31 band 1", K::BeyondThirtyTwoBits, 1, 4},
      {u"5\\0", K::DivisionByZero, 1, 3},
      {u"7 mod 0", K::DivisionByZero, 1, 7},
  });
}

// Reasons as a person would put the mistake, for habits from other
// calculators and divisions by zero; the text still fails (the reason never
// changes a result), and the fix is given only where it is certain.
TEST(ExplainFailure, ReasonsForCommonHabits) {
  const std::u16string kFunctions =
      u"abs, atn, btm, cos, fac, fix, frc, log, max, min, rfx, rnd, sgn, sin, sqr, tan and var";
  const struct {
    std::u16string_view typed;
    std::u16string message;
    std::u16string_view fix;
  } cases[] = {
      {u"1/0", u"1/0 divides by zero (column 1)", u""},
      {u"0/0", u"0/0 divides by zero (column 1)", u""},
      {u"2^(1/(3-3))", u"1/(3-3) divides by zero (column 4)", u""},
      {u"0^-1", u"0^-1 divides by zero (column 1)", u""},
      {u"(0)^-2", u"(0)^-2 divides by zero (column 1)", u""},
      {u"1e308*10", u"1e308*10 is too large (column 1)", u""},  // no division: too large stays
      {u"sin 30", u"sin 30 needs parentheses: write sin(30) (column 1)", u"sin(30)"},
      {u"1+COS 60", u"COS 60 needs parentheses: write cos(60) (column 3)", u"cos(60)"},
      {u"5!", u"5! is not a number: for a factorial write fac(5) (column 1)", u"fac(5)"},
      {u"1,5", u"1,5 is not a number: write 1.5 (column 1)", u"1.5"},
      {u"2*0,25", u"0,25 is not a number: write 0.25 (column 3)", u"0.25"},
      {u"1,000", u"1,000 is not a number: write 1000 (column 1)", u"1000"},
      {u"1,234,567.5", u"1,234,567.5 is not a number: write 1234567.5 (column 1)", u"1234567.5"},
      {u"1,50,0", u"1,50,0 is not a number (column 1)", u""},  // neither habit for certain
      {u"3 x 4", u"3 x 4 is not a number: for times write 3*4 (column 1)", u"3*4"},
      {u"2**3", u"** is not an operator: for a power write ^ (column 2)", u"^"},
      {u"sqrt(4)", u"sqrt is not a function: write sqr (column 1)", u"sqr"},
      {u"ln(2)", u"ln is not a function: write log (column 1)", u"log"},
      {u"1+atan(1)", u"atan is not a function: write atn (column 3)", u"atn"},
      {u"asin(1)",
       u"asin is not a function; the functions are abs, atn, btm, cos, fac, fix, frc, log, max, "
       u"min, rfx, rnd, sgn, sin, sqr, tan and var (column 1)",
       u""},
      {u"exp(1)",
       u"exp is not a function; the functions are abs, atn, btm, cos, fac, fix, frc, log, max, "
       u"min, rfx, rnd, sgn, sin, sqr, tan and var (column 1)",
       u""},
      {u"x", u"x is not a number (column 1)", u""},
      // Names holding an operator word ("or", "and") are read cut apart; the
      // reason names the whole typed word.
      {u"floor(2.5)", u"floor is not a function; the functions are " + kFunctions + u" (column 1)", u""},
      {u"factor(3)", u"factor is not a function; the functions are " + kFunctions + u" (column 1)", u""},
      {u"2*floor (2.5)", u"floor is not a function; the functions are " + kFunctions + u" (column 3)", u""},
      {u"rand(6)", u"rand is not a function: write rnd (column 1)", u"rnd"},
      {u"random(6)", u"random is not a function: write rnd (column 1)", u"rnd"},
      {u"log10(100)",
       u"log10 is not a function: for the logarithm to the base 10 write log(x,10) (column 1)", u""},
      {u"2(3)", u"2 stands before ( without an operator (column 1)", u""},
      // "=": asking for the result, or a comparison the notation writes otherwise.
      {u"2+3=", u"= is not an operator: leave it out, the result shows without it (column 4)", u""},
      {u"2+3 = ", u"= is not an operator: leave it out, the result shows without it (column 5)", u""},
      {u"1=1", u"= is not an operator; the comparisons are <, >, <>, <= and >= (column 2)", u""},
      {u"1==1", u"== is not an operator; the comparisons are <, >, <>, <= and >= (column 2)", u""},
      {u"1!=2", u"!= is not an operator: write <> (column 2)", u"<>"},
      // Typeset signs, as pasted from a page.
      {u"6\u00f72", u"\u00f7 is not an operator: write / (column 2)", u"/"},
      {u"2\u00d73", u"\u00d7 is not an operator: write * (column 2)", u"*"},
      {u"5\u22122", u"\u2212 is not an operator: write - (column 2)", u"-"},
      {u"1\u22642", u"\u2264 is not an operator: write <= (column 2)", u"<="},
      // Base 1 has no logarithm: its infinite value fails only where it is used.
      {u"log(2,1)", u"log(2,1): log takes a base other than 1 (column 1)", u""},
      {u"1+log(1,1)", u"log(1,1): log takes a base other than 1 (column 3)", u""},
      {u"log(8,2)*1e308*10", u"log(8,2)*1e308 is too large (column 1)", u""},
  };
  for (const auto& c : cases) {
    const FailureExplanation x = Explain(c.typed);
    EXPECT_TRUE(Eval(c.typed).empty()) << Show(c.typed);
    EXPECT_EQ(Show(x.message), Show(c.message)) << Show(c.typed);
    EXPECT_EQ(Show(x.fix), Show(c.fix)) << Show(c.typed);
  }
}

// Names are read lower-cased, and quoted as typed: a word that ends in a
// function's name ("asin" reads as "a" and sin), or that holds none, in
// any case, with or without a space before its "(".
TEST(ExplainFailure, NamesInAnyCaseAreQuotedAsTyped) {
  const struct {
    std::u16string_view typed, message, fix;
  } cases[] = {
      {u"ASIN(1)", u"ASIN is not a function; the functions are", u""},
      {u"Asin (1)", u"Asin is not a function; the functions are", u""},
      {u"ARCTAN(1)", u"ARCTAN is not a function: write atn (column 1)", u"atn"},
      {u"SQRT(4)", u"SQRT is not a function: write sqr (column 1)", u"sqr"},
      {u"FLOOR(2.5)", u"FLOOR is not a function; the functions are", u""},
      {u"RANDOM(6)", u"RANDOM is not a function: write rnd (column 1)", u"rnd"},
      {u"2*ASINH(1)", u"ASINH is not a function; the functions are", u""},
  };
  for (const auto& c : cases) {
    const FailureExplanation x = Explain(c.typed);
    EXPECT_TRUE(Eval(c.typed).empty()) << Show(c.typed);
    EXPECT_TRUE(x.message.starts_with(c.message)) << Show(c.typed) << " -> " << Show(x.message);
    EXPECT_EQ(x.kind, K::UnknownFunction) << Show(c.typed);
    EXPECT_EQ(Show(x.fix), Show(c.fix)) << Show(c.typed);
  }
}

TEST(ExplainFailure, EmptyAndOverlongTextsHaveNoPlace) {
  ExpectKinds({{u"", K::EmptyText, 0, 0}, {u"   ", K::EmptyText, 0, 0}});
  const std::u16string longText(32768, u'1');
  const FailureExplanation x = ExplainFailure(longText, {}, 32767);  // the front ends' limit
  EXPECT_EQ(x.kind, K::TooLong);
  EXPECT_EQ(x.position, 0);
  EXPECT_EQ(x.message, u"the text is 32768 characters long; the calculator reads at most 32767");
}

TEST(ExplainFailure, MessagesQuoteTheTypedTextAndItsColumn) {
  const struct {
    std::u16string_view typed, message;
  } cases[] = {
      {u"1.50+2", u"1.50 is not a number as the calculator writes it: write 1.5 (column 1)"},
      {u"2*(3+4", u"( has no matching ) (column 3)"},
      {u"log(-1)", u"log(-1): log takes a number above 0 (column 1)"},
      {u"2 ^ 1024", u"2 ^ 1024 is too large (column 1)"},
      {u"4 + x", u"x is not a number (column 5)"},
      {u"", u"there is nothing to evaluate"},
  };
  for (const auto& c : cases) EXPECT_EQ(Explain(c.typed).message, c.message) << Show(c.typed);
}

// Places count UTF-16 units of the typed text, whatever the encoding did
// to it: removed spaces, operator words turned into one code, "E-" into one.
TEST(ExplainFailure, PlacesMapBackThroughTheEncoding) {
  ExpectKinds({
      {u"1  mod  2 +  1.50", K::NotCanonical, 14, 4, u"1.5"},
      {u"1 bxor 2 band 3.0", K::NotCanonical, 15, 3, u"3"},
      {u"1E-7*2.0", K::NotCanonical, 6, 3, u"2"},
      {u"\u00e9\u00e9 + 1.50", K::NotANumber, 1, 2},
      {u"\U0001F600+1", K::NotANumber, 1, 2},  // a surrogate pair is two units
      {u"(1 + 2) * 0.50", K::NotCanonical, 11, 4, u"0.5"},
      {u"max(1, (2), 3x)", K::NotANumber, 13, 2},
  });
}

// The longest texts a window holds, failing at their far end: the place is
// still exact, and the explanation's time stays near the evaluation's.
TEST(ExplainFailure, LongTextsKeepTheirPlace) {
  std::u16string sum;
  for (int i = 0; i < 16383; ++i) sum += u"1+";
  std::u16string nested(16000, u'(');
  nested += u"1";
  nested += std::u16string(15999, u')');
  std::u16string groups;
  for (int i = 0; i < 4000; ++i) groups += u"(1)*";
  groups += u"0.50";
  ExpectKinds({
      {sum + u"x", K::NotANumber, 32767, 1},
      {sum, K::MissingOperand, 32766, 1},
      {nested, K::MissingParenthesis, 1, 1},
      {groups, K::NotCanonical, 16001, 4, u"0.5"},
  });
}

TEST(ExplainFailure, SaysSoWhenTheTextEvaluates) {
  for (std::u16string_view typed : {u"1.5", u"2*(3+4)", u"fac(171)-1", u"rnd(5,5)", u"-(2)^0.5"}) {
    const FailureExplanation x = Explain(typed);
    EXPECT_EQ(x.kind, K::None) << Show(typed);
    EXPECT_TRUE(x.message.empty());
    EXPECT_FALSE(Eval(typed).empty());
  }
}

TEST(ExplainFailure, VariablesOfACallerThatHasThem) {
  const std::array<std::u16string, 3> variables = {u"2", u"", u"1.50"};
  const auto explain = [&](std::u16string_view typed, bool emptyAsZero) {
    return ExplainFailure(typed, {variables, 3, emptyAsZero});
  };
  EXPECT_EQ(explain(u"var(1)", true).kind, K::None);
  EXPECT_EQ(explain(u"var(1)", false).message, u"var(1): variable 1 is empty (column 1)");
  EXPECT_EQ(explain(u"var(3)", false).message,
            u"var(3): var takes a variable number from 0 to 2 (column 1)");
  EXPECT_EQ(explain(u"var(2)", false).kind, K::NotANumber);
}

// The explanation runs the evaluation again; a kept state and later
// results are not touched by it.
TEST(ExplainFailure, NeverChangesAResult) {
  Module1::EvaluatorState state;
  const std::u16string before = Module1::EvaluateExpression(state, u"2*(3+4)");
  Explain(u"2*(3+4");
  EXPECT_EQ(Module1::EvaluateExpression(state, u"2*(3+4)"), before);
}

// "rnd(1)+x" draws a number before it fails. Evaluating it moves the
// process-wide sequence on; explaining it must not, or the next rnd the user
// sees would differ from the one they would have seen.
TEST(ExplainFailure, DrawsNothingFromTheRandomSequence) {
  // The sequence is mt19937 in its default state, two outputs a draw: follow
  // it here, after finding how far the other tests have taken it.
  std::mt19937 sequence;
  const auto next = [&] {
    const uint32_t high = sequence() >> 5, low = sequence() >> 6;
    return (high * 67108864.0 + low) / 9007199254740992.0;
  };
  const double now = Runtime::RandomFraction();
  for (int draws = 0; next() != now; ++draws) ASSERT_LT(draws, 1000000);

  Eval(u"rnd(1)+x");  // the evaluation draws one
  next();
  EXPECT_EQ(Runtime::RandomFraction(), next());

  Explain(u"rnd(1)+x");
  Explain(u"max(rnd(5),2)*y");
  EXPECT_EQ(Runtime::RandomFraction(), next());
}

}  // namespace
