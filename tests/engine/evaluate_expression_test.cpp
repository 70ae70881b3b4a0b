// Whole expressions: groups from the inside out, arguments, function names,
// powers after a group, and the empty result for every failure.
#include <gtest/gtest.h>

#include <random>
#include <thread>

#include "evaluator_state.h"
#include "test_support.h"

TEST(EvaluateExpression, Groups) {
  ExpectResults({
      {u"2*(3+4)^2", u"98"},
      {u"((1+2)*(3+4))", u"21"},
      {u"-(2)", u"-2"},
      {u"2-(-3)", u"5"},
      {u"(1e25)", u"1E+25"},   // written back in working-text form
      {u"(1/3)*3", u"0.999999999999999"},
      {u"(1)", u"1"},
      {u"(1))", u""}, {u"((1)", u""}, {u")1(", u""}, {u"(", u""}, {u")", u""},
      {u"()", u""}, {u"(,)", u""}, {u"(,1)", u""}, {u"(1,,2)", u""},
      {u"(1,)", u"1"}, {u"(1,,)", u"1"}, {u"(1,2)+3", u"4"}, {u"(1,(2))", u"1"},
      {u"(1,1/0)", u""},       // every argument must evaluate
      {u"(&hff)", u""},        // a radix value text cannot be read twice
      {u"(&hff)+1", u""},
      {u"(2)(3)", u""},
  });
}

TEST(EvaluateExpression, FunctionNames) {
  ExpectResults({
      {u"x(1)", u""}, {u"ab(1)", u""}, {u"2(3)", u""}, {u"12(3)", u""}, {u"123(4)", u""},
      {u"abc(1)", u""}, {u"SIN(0)", u"0"}, {u"1+abs(-2)", u"3"},
      {u"2abs(-2)", u"22"},  // only the three characters before "(" are the name
      {u"max(1,(2))", u"2"},   // a "," before "(" means no function, like "("
      {u"abs((-2))", u"2"},
  });
}

TEST(EvaluateExpression, PowersAfterGroups) {
  ExpectResults({
      {u"(2)^3^2", u"64"}, {u"2^(3)^2", u"64"}, {u"(-2)^2", u"4"}, {u"(2)^-1", u"0.5"},
      {u"(2)^", u""}, {u"(2)^x", u""}, {u"(2)^1.50", u""}, {u"(10)^400", u""},
      {u"sgn(-2)^2", u"1"}, {u"(2)^2+1", u"5"}, {u"(2)^2*3", u"12"},
      {u"((2)^2)", u"4"},        // ")" ends the exponent
      {u"max((2)^2,3)", u"4"},   // so does ","
      {u"(4)^0.5", u"2"}, {u"(-8)^(1/3)", u""},
  });
}

TEST(EvaluateExpression, EveryCallReturnsOnRandomNotation) {
  // Pieces of the notation, glued at random: each call must return (a
  // result or the empty text), never crash or hang.
  static constexpr char16_t kSurrogate = 0xD800;
  const std::u16string_view kLoneSurrogate(&kSurrogate, 1);
  const std::u16string_view pieces[] = {
      u"1", u"0", u"2.5", u"-", u"+", u"*", u"/", u"\\", u"^", u"(", u")", u",", u"%", u"e",
      u"e-", u"pi", u"&h", u"&hff", u"&o7", u" mod ", u" and ", u" not ", u"bnot", u"<", u">",
      u"<>", u"sin", u"fac", u"max", u"var", u"btm", u"1e308", u"2147483648", u"\t",
      std::u16string_view(u"\0", 1), u"\u0016", kLoneSurrogate, u"=", u".", u"9",
  };
  std::mt19937 random(2024);
  std::uniform_int_distribution<size_t> pick(0, std::size(pieces) - 1);
  std::uniform_int_distribution<int> length(0, 24);
  // A state reused from call to call, as a window reuses it, must give what a
  // fresh one gives: nothing of one text may leak into the next.
  Module1::EvaluatorState reused;
  size_t evaluated = 0, differing = 0;
  for (int i = 0; i < 5000; ++i) {
    std::u16string text;
    for (int n = length(random); n > 0; --n) text += pieces[pick(random)];
    const std::u16string fresh = Eval(text);
    if (Module1::EvaluateExpression(reused, text) != fresh) ++differing;
    if (!fresh.empty()) ++evaluated;
  }
  EXPECT_EQ(differing, 0u);
  // Most glued texts fail; this seed's texts give 54 results. An engine that
  // failed everything, or accepted much of what it should refuse, leaves the band.
  EXPECT_GE(evaluated, 25u);
  EXPECT_LE(evaluated, 150u);
}

TEST(EvaluateExpression, IsReentrantAcrossThreads) {
  // Each call owns its state: concurrent evaluations give the same results.
  const std::u16string_view expressions[] = {u"2*(3+4)^2", u"max(1,2,(3))", u"fac(20)", u"1-2*-3"};
  const std::u16string expected[] = {u"98", u"3", u"2.43290200817664E+18", u"7"};
  std::vector<std::thread> threads;
  std::atomic<int> mismatches{0};
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&, t] {
      Module1::EvaluatorState state;
      for (int i = 0; i < 2000; ++i) {
        const size_t k = static_cast<size_t>((i + t) % 4);
        if (Module1::EvaluateExpression(state, expressions[k]) != expected[k]) ++mismatches;
      }
    });
  }
  for (auto& th : threads) th.join();
  EXPECT_EQ(mismatches.load(), 0);
}
