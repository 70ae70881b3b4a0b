// reference_equivalence_test.cpp - the fast forms of the text conversions
// against the plain forms they replace.
//
// EncodeExpression, NormalizeSigns and DecodeResult are written as single
// passes; the plain form is a chain of replace-everywhere steps. Both must
// give the same text for every input, so every short text over the
// characters that matter is tried, plus random longer ones.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "expression_encoding.h"
#include "operator_code.h"
#include "text_ops.h"

namespace {

using Runtime::ReplaceAllIn;
using std::u16string;
using std::u16string_view;

u16string Code(char16_t c) { return u16string(1, c); }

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
  Runtime::LowerCaseIn(text);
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

TEST(ReferenceEquivalence, DecodeResultMatchesItsThreeRulesInTurn) {
  auto check = [](const u16string& text) { ASSERT_EQ(Module1::DecodeResult(text), PlainDecode(text)); };
  ForEveryText(kSignAlphabet, 5, check);
}

}  // namespace
