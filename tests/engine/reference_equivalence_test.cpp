// reference_equivalence_test.cpp - the fast forms of the text conversions
// against the plain forms they replace.
//
// EncodeExpression, NormalizeSigns and DecodeResult are written as single
// passes; the plain form is a chain of replace-everywhere steps. Both must
// give the same text for every input, so every short text over the
// characters that matter is tried, plus random longer ones. The number text
// takes short cuts for whole and short values; it must still give printf's
// correctly rounded 15 digits, and decimal texts must read to the double
// from_chars gives. The flat evaluator
// resumes its search after each application instead of starting again at
// position 1, and rewrites a two-part text; it must give what the plain way,
// restarting and rewriting a contiguous text, gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
#include <random>
#include <string>

#include "evaluator_state.h"
#include "expression_encoding.h"
#include "flat_evaluator.h"
#include "number_text.h"
#include "operand_reader.h"
#include "operator_code.h"
#include "operator_semantics.h"
#include "plain_text_ops.h"

namespace {

using PlainText::ReplaceAllIn;
using std::u16string;
using std::u16string_view;

u16string Code(char16_t c) { return u16string(1, c); }

std::string Escaped(const u16string& text) {
  std::string out;
  for (char16_t c : text) {
    if (c < 32) out.append("\\").append(std::to_string(c)).append(" ");
    else out.push_back(static_cast<char>(c));
  }
  return out;
}

u16string PlainEncode(u16string_view expression) {
  u16string text;
  for (char16_t c : expression)
    if (c != u' ') text.push_back(c);
  const std::pair<u16string_view, char16_t> list[] = {
      {u"bnot", Module1::BitNot}, {u"band", Module1::BitAnd}, {u"bor", Module1::BitOr},
      {u"bxor", Module1::BitXor}, {u"beqv", Module1::BitEqv}, {u"not", Module1::Not},
      {u"and", Module1::And},     {u"xor", Module1::Xor},     {u"or", Module1::Or},
      {u"eqv", Module1::Eqv},     {u"<>", Module1::NotEqual}, {u"<=", Module1::LessEqual},
      {u">=", Module1::GreaterEqual}, {u">", Module1::Greater}, {u"<", Module1::Less},
      {u"^", Module1::Pow},       {u"/", Module1::Div},       {u"*", Module1::Mul},
      {u"\\", Module1::IntDiv},   {u"mod", Module1::Mod},     {u"+", Module1::Plus}};
  for (const auto& [what, code] : list) ReplaceAllIn(text, what, Code(code));
  return text;
}

u16string PlainNormalize(u16string text) {
  PlainText::LowerCaseIn(text);
  ReplaceAllIn(text, u"e+", u"e");
  ReplaceAllIn(text, u"e-", Code(Module1::ExpMinus));
  ReplaceAllIn(text, u"-", Code(Module1::Minus));
  return text;
}

u16string PlainDecode(u16string text) {
  ReplaceAllIn(text, u"e", u"E");
  ReplaceAllIn(text, Code(Module1::ExpMinus), u"E-");
  ReplaceAllIn(text, Code(Module1::Minus), u"-");
  return text;
}

u16string Normalized(u16string text) {
  Module1::NormalizeSigns(text);
  return text;
}

// Calls check(text) for every text of up to maxLength characters of `alphabet`.
template <class Check>
void ForEveryText(u16string_view alphabet, size_t maxLength, Check check) {
  u16string text;
  std::vector<size_t> digits;
  for (size_t length = 0; length <= maxLength; ++length) {
    digits.assign(length, 0);
    for (;;) {
      text.clear();
      for (size_t d : digits) text.push_back(alphabet[d]);
      check(text);
      size_t k = 0;
      while (k < length && ++digits[k] == alphabet.size()) digits[k++] = 0;
      if (k == length) break;
    }
  }
}

template <class Check>
void ForRandomTexts(u16string_view alphabet, Check check) {
  std::mt19937 rng(7);
  for (int i = 0; i < 20000; ++i) {
    u16string text(6 + rng() % 30, u' ');
    for (char16_t& c : text) c = alphabet[rng() % alphabet.size()];
    check(text);
  }
}

// The letters and symbols of every operator word, and a few others.
constexpr u16string_view kEncodingAlphabet = u"bnotadrxeqvm<>=^/*\\+ 1B";
// What the sign rules look at, with both codes they write.
constexpr u16string_view kSignAlphabet = u"eE+-x1\x05\x16";

TEST(ReferenceEquivalence, EncodeExpressionMatchesReplacingEachEntryInTurn) {
  auto check = [](const u16string& text) {
    ASSERT_EQ(Module1::EncodeExpression(text), PlainEncode(text)) << std::string(text.begin(), text.end());
  };
  ForEveryText(kEncodingAlphabet, 4, check);
  ForRandomTexts(kEncodingAlphabet, check);
}

TEST(ReferenceEquivalence, NormalizeSignsMatchesItsFourRulesInTurn) {
  auto check = [](const u16string& text) { ASSERT_EQ(Normalized(text), PlainNormalize(text)); };
  ForEveryText(kSignAlphabet, 6, check);
  ForRandomTexts(kSignAlphabet, check);
}

// The driver encodes and normalises in one pass; the words and the signs
// together, since the normaliser sees what the encoder writes.
TEST(ReferenceEquivalence, EncodingAndNormalisingInOnePassMatchesTheTwoSteps) {
  auto check = [](const u16string& text) {
    u16string fused = u"stale";
    Module1::EncodeAndNormalizeInto(text, fused);
    ASSERT_EQ(fused, Normalized(Module1::EncodeExpression(text))) << std::string(text.begin(), text.end());
  };
  constexpr u16string_view kBoth = u"bnoteE+-x1 O\x05\x16";
  ForEveryText(kBoth, 5, check);
  ForRandomTexts(kEncodingAlphabet, check);
  ForRandomTexts(kSignAlphabet, check);
}

TEST(ReferenceEquivalence, DecodeResultMatchesItsThreeRulesInTurn) {
  auto check = [](const u16string& text) { ASSERT_EQ(Module1::DecodeResult(text), PlainDecode(text)); };
  ForEveryText(kSignAlphabet, 5, check);
}

// The number text by way of printf's correctly rounded "%.14e": 15 digits,
// trailing zeros dropped, plain from exponent -4 to 14, else "d.dddE+x".
std::string PrintfNumberText(double x) {
  if (x == 0) return "0";
  char text[64];
  std::snprintf(text, sizeof text, "%.14e", std::fabs(x));
  std::string digits;
  const char* p = text;
  for (; *p != 'e'; ++p)
    if (*p != '.') digits += *p;
  const int exponent = std::atoi(p + 1);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  std::string out = x < 0 ? "-" : "";
  if (exponent >= 15 || exponent < -4) {
    out += digits[0];
    if (digits.size() > 1) out.append(".").append(digits, 1);
    out += exponent < 0 ? "E-" : "E+";
    out += std::to_string(std::abs(exponent));
  } else if (exponent >= 0) {
    for (int i = 0; i <= exponent; ++i) out += i < static_cast<int>(digits.size()) ? digits[i] : '0';
    if (static_cast<int>(digits.size()) > exponent + 1)
      out.append(".").append(digits, static_cast<size_t>(exponent + 1));
  } else {
    out.append("0.").append(static_cast<size_t>(-exponent - 1), '0').append(digits);
  }
  return out;
}

std::string Narrow(const u16string& text) { return std::string(text.begin(), text.end()); }

TEST(ReferenceEquivalence, NumberToTextMatchesPrintfRoundingForManyValues) {
  std::mt19937_64 rng(11);
  auto check = [](double x) { ASSERT_EQ(Narrow(Runtime::NumberToText(x)), PrintfNumberText(x)) << x; };
  for (int i = 0; i < 100000; ++i) {
    uint64_t bits = rng();
    double x;
    std::memcpy(&x, &bits, sizeof x);
    if (std::isfinite(x)) check(x);
  }
  for (int i = 0; i < 50000; ++i) {
    const double whole = static_cast<double>(rng() % 2000000000000000ULL);  // around 1E15 too
    check(whole);
    check(-whole / 1000);
    check(static_cast<double>(rng() % 100000) / static_cast<double>(1 + rng() % 1000));
    check(std::ldexp(static_cast<double>(rng() % 1000000), -static_cast<int>(rng() % 1100)));  // subnormals
  }
  for (double x : {1e15, 999999999999999.5, 1e-4, 9.999999999999996e-5, 1e-5, 0.1, 0.3, 1e22, 1e23,
                   5e-324, 2.2250738585072014e-308, 1.7976931348623157e308})
    check(x);
}

// Values whose shortest digits are 16 or 17 long are rounded from those
// digits unless they lie near a rounding boundary of 15 digits: the doubles
// around such boundaries, a few units in the last place either way, at the
// bottom, middle and top of decades, must still round as printf rounds them.
TEST(ReferenceEquivalence, NumberToTextRoundsValuesNearFifteenDigitBoundaries) {
  std::mt19937_64 rng(15);
  auto check = [](double x) { ASSERT_EQ(Narrow(Runtime::NumberToText(x)), PrintfNumberText(x)) << x; };
  for (int i = 0; i < 20000; ++i) {
    const int exponent = static_cast<int>(rng() % 60) - 30;
    const uint64_t leading = i % 3 == 0 ? 100000000000000u : i % 3 == 1 ? 999999999999999u
                                                           : 100000000000000u + rng() % 900000000000000u;
    char text[48];
    std::snprintf(text, sizeof text, "%llu5e%d", static_cast<unsigned long long>(leading), exponent);
    double x = std::strtod(text, nullptr);
    for (int k = 0; k < 12; ++k) x = std::nextafter(x, 0.0);
    for (int k = 0; k < 24; ++k, x = std::nextafter(x, HUGE_VAL)) check(x);
  }
}

TEST(ReferenceEquivalence, DecimalTextsReadAsFromCharsReadsThem) {
  std::mt19937 rng(13);
  const char* const signs[] = {"", "-", "+"};
  for (int i = 0; i < 200000; ++i) {
    std::string text = signs[rng() % 3];
    const int whole = static_cast<int>(rng() % 18), fraction = static_cast<int>(rng() % 18);
    for (int k = 0; k < whole; ++k) text += static_cast<char>('0' + rng() % 10);
    if (fraction > 0 || whole == 0) text += '.';
    for (int k = 0; k < fraction || (whole == 0 && k == 0); ++k) text += static_cast<char>('0' + rng() % 10);
    if (rng() % 2) {
      text += rng() % 2 ? "e" : "E";
      text += signs[rng() % 3];
      text += std::to_string(rng() % 40);
    }
    const char* begin = text.c_str() + (text[0] == '+' ? 1 : 0);
    double expected = 0;
    const auto r = std::from_chars(begin, text.c_str() + text.size(), expected);
    ASSERT_EQ(r.ec, std::errc()) << text;
    const auto read = Runtime::TextToNumber(u16string(text.begin(), text.end()));
    ASSERT_TRUE(read.has_value()) << text;
    ASSERT_EQ(std::signbit(*read), std::signbit(expected)) << text;
    ASSERT_EQ(*read, expected) << text;
  }
}

TEST(ReferenceEquivalence, ShortNumberTextsAreExactlyTheirOwnNumberText) {
  // Every text it accepts must be its own number text; and the plain
  // decimals of up to 15 digits that are should be accepted, so that the
  // short cut is taken.
  std::mt19937 rng(17);
  constexpr char kPieces[] = "0123456789000.-";
  size_t accepted = 0;
  for (int i = 0; i < 300000; ++i) {
    std::string text;
    const size_t length = 1 + rng() % 19;
    for (size_t k = 0; k < length; ++k) text += kPieces[rng() % (sizeof kPieces - 1)];
    const u16string t(text.begin(), text.end());
    const bool own = Runtime::NumberToText(Runtime::LeadingNumber(t)) == t;
    if (Runtime::IsShortNumberText(t)) {
      ++accepted;
      ASSERT_TRUE(own) << text;
    } else if (own) {
      const auto digits = std::count_if(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
      ASSERT_GT(digits, 15) << text;  // only long number texts go the long way
    }
  }
  EXPECT_GT(accepted, 1000u);
  for (const char* text : {"0", "-1", "0.5", "0.0001", "123456789012345", "-0.000123456789012345", "12.5"})
    EXPECT_TRUE(Runtime::IsShortNumberText(u16string(text, text + std::strlen(text)))) << text;
  for (const char* text : {"-0", "00", "1.50", "0.00001", "1234567890123456", ".5", "5.", "1e5", "", "-"})
    EXPECT_FALSE(Runtime::IsShortNumberText(u16string(text, text + std::strlen(text)))) << text;
}

// The flat evaluation the plain way: each application rewrites the whole
// text, and the search for the code starts again at position 1. Returns the
// value text, or nullopt when the evaluation fails.
std::optional<u16string> PlainEvaluateFlat(u16string text) {
  using namespace Module1;
  auto find = [&](char16_t code, size_t from) { return text.find(code, from); };
  for (char16_t code = Pow; code <= kLastOperator; ++code) {
    size_t p = find(code, 0);
    while (p != u16string::npos) {
      size_t right = p + 1;  // one past the right operand
      while (right < text.size() && (!IsOperatorChar(text[right]) || (text[right] == Minus && right == p + 1)))
        ++right;
      size_t left = 0;  // the left operand's first index
      if (!IsPrefixOperator(code)) {
        for (size_t k = p; k-- > 0;) {
          if (!IsOperatorChar(text[k])) continue;
          if (text[k] != Minus || code == Pow) left = k + 1;
          else if (k == 0 || IsOperatorChar(text[k - 1])) left = k;
          else left = k + 1;
          break;
        }
      } else {
        left = p;
      }
      const u16string leftText = text.substr(left, p - left), rightText = text.substr(p + 1, right - p - 1);
      u16string leftValue, rightValue, result;
      bool operandFailure = false;
      if (IsPrefixOperator(code)) {
        if (rightText.empty()) return std::nullopt;
        const auto read = ReadOperand(rightText, rightValue);
        if (!read || !*read) return std::nullopt;
      } else {
        if (leftText.empty() || rightText.empty()) {
          operandFailure = true;
        } else {
          auto read = ReadOperand(leftText, leftValue);
          if (!read) return std::nullopt;
          operandFailure = !*read;
          if (!operandFailure) {
            read = ReadOperand(rightText, rightValue);
            if (!read) return std::nullopt;
            operandFailure = !*read;
          }
        }
      }
      if (operandFailure) {
        if (code != Minus) return std::nullopt;
        p = find(Minus, p + 1);
        continue;
      }
      if (!ComputeOperation(code, leftValue, rightValue, result)) return std::nullopt;
      NormalizeSigns(result);
      const bool whole = left == 0 && right == text.size();
      u16string rewritten(text, 0, left);
      rewritten.append(result).append(text, right, u16string::npos);
      text.swap(rewritten);
      if (whole) {
        code = kLastOperator;
        break;
      }
      p = find(code, 0);
    }
  }
  u16string value;
  const auto read = ReadOperand(text, value);
  if (!read || !*read) return std::nullopt;
  return value;
}

std::optional<u16string> FlatValue(const u16string& text) {
  Module1::EvaluatorState state;
  state.currentText = text;
  Module1::EvaluateFlat(state);
  if (!state.succeeded) return std::nullopt;
  return state.currentText;
}

// Signs, subtractions and their neighbours, where the search resumes in the
// most intricate way; a few operands that do not read.
constexpr char16_t kFlatAlphabet[] = {u'1', u'2', Module1::Minus, Module1::Minus, Module1::Mul,
                                      Module1::Plus, Module1::Pow, Module1::Div, Module1::Not,
                                      u'x', u'e', Module1::ExpMinus};

TEST(ReferenceEquivalence, FlatEvaluationMatchesRestartingFromTheStart) {
  const u16string_view alphabet(kFlatAlphabet, std::size(kFlatAlphabet));
  auto check = [](const u16string& text) { ASSERT_EQ(FlatValue(text), PlainEvaluateFlat(text)) << Escaped(text); };
  ForEveryText(u16string_view(kFlatAlphabet, 8), 6, check);
  // Runs of signs and subtractions long enough for a retried Minus to read a
  // new result ("1---1--1" is 3 when the search restarts, and would fail if
  // it resumed after the result).
  const char16_t signs[] = {u'1', Module1::Minus, Module1::Mul, Module1::Pow};
  ForEveryText(u16string_view(signs, 4), 9, check);
  ForRandomTexts(alphabet, check);
}

}  // namespace
