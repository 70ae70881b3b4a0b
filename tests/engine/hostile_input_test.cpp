// hostile_input_test.cpp - texts no one types but anyone can paste.
//
// The engine must answer every text with a result or the empty text, and
// here that answer is checked exactly: huge and deeply nested texts, runs of
// control characters and lone surrogates, the edges of the 32-bit operators
// and of the double range, and counts far beyond what the functions can use.
#include <gtest/gtest.h>

#include <pthread.h>

#include <cfloat>
#include <cstdio>
#include <string>
#include <vector>

#include "evaluate_expression.h"
#include "test_support.h"
#include "number_text.h"

namespace {

using Runtime::Text;

// As long as a front end's line gets (the engine itself has no limit).
constexpr size_t kLongest = 32767;

Text Repeat(const Text& piece, size_t count) {
  Text out;
  out.reserve(piece.size() * count);
  for (size_t i = 0; i < count; ++i) out += piece;
  return out;
}

// A sum of zeros that pads a value to the wanted length without changing it.
Text Padded(const Text& value, size_t length) { return value + Repeat(u"+0", (length - value.size()) / 2); }

// Built at run time, so the case owns its texts.
struct Case {
  Text typed;
  Text result;  // empty: the expression cannot be evaluated
};

// 16,000 groups nested inside each other, around a core that fills the text
// to the full length; one "(" or ")" too many makes it fail.
Text DeepNesting(size_t opens, size_t closes, const Text& core) {
  return Repeat(u"(", opens) + core + Repeat(u")", closes);
}

TEST(HostileInput, DeepNesting) {
  const std::vector<Case> cases = {
      {DeepNesting(16000, 16000, Padded(u"100", 767)), u"100"},
      {DeepNesting(16001, 16000, Padded(u"10", 766)), u""},
      {DeepNesting(16000, 16001, Padded(u"10", 766)), u""},
      // A function at every level, and a power after every group.
      {Repeat(u"abs(", 6553) + u"-1" + Repeat(u")", 6553), u"1"},
      {Repeat(u"(", 8191) + u"2" + Repeat(u")^1", 8191), u"2"},
  };
  for (size_t i = 0; i < 4; ++i) ASSERT_EQ(cases[i].typed.size(), kLongest) << "case " << i;
  ExpectResults(cases);
}

// The engine works level by level in a loop: the deepest nesting an edit box
// can hold needs no more stack than a single group. A thread with a quarter
// of a megabyte of stack would overflow if any part recursed per level.
TEST(HostileInput, DeepNestingNeedsLittleStack) {
  struct Job {
    Text expression = DeepNesting(16000, 16000, Padded(u"100", 767));
    Text result;
  } job;
  pthread_attr_t attributes;
  ASSERT_EQ(pthread_attr_init(&attributes), 0);
  ASSERT_EQ(pthread_attr_setstacksize(&attributes, 256 * 1024), 0);
  pthread_t thread;
  ASSERT_EQ(pthread_create(
                &thread, &attributes,
                [](void* p) -> void* {
                  auto* j = static_cast<Job*>(p);
                  j->result = Eval(j->expression);
                  return nullptr;
                },
                &job),
            0);
  ASSERT_EQ(pthread_join(thread, nullptr), 0);
  pthread_attr_destroy(&attributes);
  EXPECT_EQ(job.result, u"100");
}

TEST(HostileInput, UnbalancedRuns) {
  ExpectResults({
      {Repeat(u"(", 16000) + u"1" + Repeat(u"+1", 8383), u""},
      {u"1" + Repeat(u")", 16000) + Repeat(u"+1", 8383), u""},
      {Repeat(u"(", kLongest), u""},
      {Repeat(u")", kLongest), u""},
      {Repeat(u")(", 16383) + u"1", u""},
  });
}

// Two signs in a row are a subtraction of a negative number; from three on
// no operand is readable, however long the run.
TEST(HostileInput, MinusRuns) {
  ExpectResults({
      {u"1--1", u"2"},
      {u"1---1", u""},
      {Repeat(u"-", kLongest), u""},
      {Repeat(u"-", kLongest - 1) + u"1", u""},
      {u"1" + Repeat(u"-", kLongest - 2) + u"1", u""},
      // Unreadable operands before a chain of subtractions: a search that
      // started over after each subtraction would try them all again.
      {Repeat(u"a-", 8192) + u"1" + Repeat(u"-1", 8191), u""},
      {u"a-1-1", u""},
  });
}

// Each application rewrites the text, so these go through 16,383 rewrites of
// a text that starts at the full length.
TEST(HostileInput, LongChainsOfOneOperator) {
  ExpectResults({
      {u"1" + Repeat(u"+1", 16383), u"16384"},
      {u"1" + Repeat(u"-1", 16383), u"-16382"},
      {u"1" + Repeat(u"*1", 16383), u"1"},
      {u"1" + Repeat(u"^1", 16383), u"1"},
      {u"1" + Repeat(u"\\1", 16383), u"1"},
      {u"1" + Repeat(u"\t1", 16383), u"0"},  // a tab is NotEqual: 1<>1, 0<>1, ... an odd count ends on 0
      {u"2" + Repeat(u"*2", 16383), u""},   // 2^16384 overflows long before the end
      {u"max(" + Repeat(u"1,", 16380) + u"2)", u"2"},
      {Repeat(u"(1)+", 8191) + u"1", u"8192"},
  });
}

// Digits that read as a number but are not the way the number is written:
// overflow, underflow, leading and trailing zeros, digits beyond 15.
TEST(HostileInput, LongRunsOfDigits) {
  ExpectResults({
      {Repeat(u"1", kLongest), u""},
      {Repeat(u"0", kLongest), u""},
      {u"1" + Repeat(u"0", kLongest - 1), u""},
      {u"0." + Repeat(u"0", kLongest - 3) + u"1", u""},
      {u"1e" + Repeat(u"9", kLongest - 2), u""},
      {u"1e" + Repeat(u"0", kLongest - 3) + u"5", u""},
      {Repeat(u"1", kLongest - 2) + u"+1", u""},
      {u"1+" + Repeat(u"1", kLongest - 2), u""},
      {Repeat(u"9", kLongest - 1) + u"%", u""},
      {u"&h" + Repeat(u"0", kLongest - 3) + u"1", u""},
      {u"&h" + Repeat(u"f", kLongest - 2), u""},
      {u"&o" + Repeat(u"7", kLongest - 2), u""},
  });
}

// Characters 0 to 22 are the operator codes (22 the sign of an exponent),
// so pasted control characters act as operators; a run of them has no
// operand anywhere. The character 0 is one of them, not an end of text.
TEST(HostileInput, ControlCharacters) {
  std::vector<Case> cases;
  for (char16_t code = 0; code <= 22; ++code) cases.push_back({Text(kLongest, code), u""});
  Text cycle;
  for (size_t i = 0; i < kLongest; ++i) cycle.push_back(static_cast<char16_t>(i % 23));
  cases.push_back({cycle, u""});
  cases.push_back({Text(u"2\0003", 3), u"8"});
  cases.push_back({Text(u"\0001+1", 4), u""});
  cases.push_back({Text(u"1+1\000", 4), u""});
  cases.push_back({u"1\x06" u"2", u"3"});
  ExpectResults(cases);
}

// Surrogates are code units like any other: never part of a number, never
// an operator.
TEST(HostileInput, LoneSurrogates) {
  ExpectResults({
      {Text(kLongest, u'\xD800'), u""},
      {Text(kLongest, u'\xDFFF'), u""},
      {Repeat(u"\xDC00\xD800", 16383) + u"1", u""},
      {u"1+\xDC00", u""},
      {u"\xD800" u"1", u""},
      {u"1\xDBFF" u"2", u""},
      {u"\xD800(1)", u""},
      {u"\xD800\xDC00\xD800(1)", u""},
      {u"(1)\xDFFF", u""},
      {u"sin(0)\xD800", u""},
      {u"\xD83D\xDE00", u""},
  });
}

// The 32-bit operators and the hexadecimal and octal forms at both ends of
// the range and one past them.
TEST(HostileInput, ThirtyTwoBitEdges) {
  ExpectResults({
      {u"-2147483648\\-1", u""},
      {u"-2147483648 mod -1", u""},
      {u"-2147483647\\-1", u"2147483647"},
      {u"-2147483647 mod -1", u"0"},
      {u"-2147483648\\1", u"-2147483648"},
      {u"-2147483648\\-2147483648", u"1"},
      {u"-2147483648 mod 2147483647", u"-1"},
      {u"2147483647 mod -2147483648", u"2147483647"},
      {u"2147483647\\1", u"2147483647"},
      {u"2147483648\\1", u""},
      {u"-2147483649\\1", u""},
      {u"-2147483648.5\\1", u"-2147483648"},  // halves go to the even neighbour
      {u"2147483647.5\\1", u""},
      {u"2147483647 band -2147483648", u"0"},
      {u"-2147483648 bxor -1", u"2147483647"},
      {u"2147483648 bor 0", u""},
      {u"bnot -2147483648", u"2147483647"},
      {u"bnot 2147483647", u"-2147483648"},
      {u"bnot 2147483648", u""},
      {u"&h80000000", u"&h80000000&"},
      {u"&h80000000+0", u"-2147483648"},
      {u"&h80000000\\-1", u""},
      {u"&h7fffffff+1", u"2147483648"},
      {u"&h80000001+0", u"-2147483647"},
      {u"&hffffffff", u"&hffffffff&"},
      {u"&hffffffff+0", u"-1"},
      {u"&h100000000", u""},
      {u"&o37777777777", u"&o37777777777&"},
      {u"&o37777777777+0", u"-1"},
      {u"&o20000000000+0", u"-2147483648"},
      {u"&o40000000000", u""},
  });
}

// Every operator and function that can leave the finite doubles, each next
// to the last value it still reaches. An infinite value is no number text,
// so the evaluation ends empty.
TEST(HostileInput, OverflowToInfinity) {
  ExpectResults({
      {u"10^308", u"1E+308"},
      {u"10^309", u""},
      {u"(10)^308", u"1E+308"},
      {u"(10)^309", u""},
      {u"10^(154)^2", u"1E+308"},
      {u"10^(155)^2", u""},
      {u"2^(1e308)^10", u""},  // the product of the exponents overflows
      {u"1e307/0.1", u"1E+308"},
      {u"1e308/0.1", u""},
      {u"1/0", u""},
      {u"-1/0", u""},
      {u"0/0", u""},
      {u"1e307*10", u"1E+308"},
      {u"1e308*10", u""},
      {u"-1e308*10", u""},
      {u"-1e308-1e307", u"-1.1E+308"},
      {u"-1e308-1e308", u""},
      {u"1e308+1e307", u"1.1E+308"},
      {u"1e308+1e308", u""},
      {u"1.79769313486232e308+0", u"1.79769313486232E+308"},
      {u"1.79769313486232e308*1.00000000000001", u""},
      {u"sqr(1e154,0.5)", u"1E+308"},
      {u"sqr(1e308,0.5)", u""},
      {u"sqr(2,0)", u""},
      {u"log(8,1)", u""},
      {u"fix(1e307,1)", u"1E+307"},
      {u"fix(1e308,1)", u""},
      {u"rfx(1e308,1)", u""},
      {u"abs(-1e308)*10", u""},
      {u"btm(1e308,1)", u""},
      {u"rnd(-1e308,1e308)*0", u""},
  });
}

// Counts of digits, bit positions and factorials far outside what they can
// do: each is refused, or cut to zero where the count only shrinks the value.
TEST(HostileInput, HugeCounts) {
  ExpectResults({
      {u"fac(170)", u"7.25741561530814E+306"},
      {u"fac(171)", u""},
      {u"fac(2147483647)", u""},
      {u"fac(-2147483648)", u""},
      {u"fac(2147483648)", u""},
      {u"fac(1e20)", u""},
      {u"fac(-1e20)", u""},
      {u"btm(1,1023)", u"8.98846567431158E+307"},
      {u"btm(1,1024)", u""},
      {u"btm(1,2147483647)", u""},
      {u"btm(3,2147483648)", u""},
      {u"btm(1,1e20)", u""},
      {u"btm(1,-1074)", u"0"},
      {u"btm(1,-2147483648)", u"0"},
      {u"btm(1,-1e20)", u"0"},
      {u"fix(1.5,308)", u"1.5"},
      {u"fix(1.5,309)", u""},
      {u"fix(1.5,2147483647)", u""},
      {u"fix(1.5,2147483648)", u""},
      {u"fix(1.5,-400)", u""},  // 0 / 0
      {u"fix(1.5,-2147483648)", u""},
      {u"fix(1234.5,-4)", u"0"},
      {u"rfx(1.5,308)", u"1.5"},
      {u"rfx(2.5,308)", u""},  // 2.5E+308 is past the largest double
      {u"rfx(2.5,2147483647)", u""},
      {u"rfx(2.5,-2147483648)", u""},
      {u"rfx(1,2147483648)", u""},
      {u"rfx(-1234.5,-3)", u"-1000"},
  });
}

// The largest doubles' number text is rounded above them; it must still read
// back, as the largest double, while anything beyond it overflows.
TEST(HostileInput, LargestDoublesReadBack) {
  for (double x : {DBL_MAX, -DBL_MAX, 1.7976931348623155e308}) {
    const Text t = Runtime::NumberToText(x);
    EXPECT_EQ(Runtime::NumberToText(Runtime::LeadingNumber(t)), t);
    ASSERT_TRUE(Runtime::TextToNumber(t).has_value()) << Show(t);
    EXPECT_EQ(*Runtime::TextToNumber(t), x < 0 ? -DBL_MAX : DBL_MAX);
  }
  EXPECT_FALSE(Runtime::TextToNumber(u"1.797693134862321E+308").has_value());
  EXPECT_FALSE(Runtime::TextToNumber(u"1.79769313486233E+308").has_value());
  ExpectResults({
      {u"1.79769313486232e308", u"1.79769313486232E+308"},
      {u"-1.79769313486232e308", u"-1.79769313486232E+308"},
      {u"1.79769313486232e308*1", u"1.79769313486232E+308"},
      {u"1.79769313486233e308", u""},
  });
}

}  // namespace
