// Encoding: operator words and symbols become code characters, signs and
// exponent signs are coded, and the final value is decoded for display.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "expression_encoding.h"
#include "operator_code.h"
#include "test_support.h"

using namespace Module1;

namespace {

std::u16string Working(std::u16string_view typed) {
  std::u16string text = EncodeExpression(typed);
  NormalizeSigns(text);
  return text;
}

std::u16string Codes(std::initializer_list<std::u16string_view> pieces) {
  std::u16string out;
  for (auto p : pieces) out += p;
  return out;
}

std::u16string_view C(const char16_t& code) { return {&code, 1}; }

constexpr char16_t kPow = Pow, kMul = Mul, kMinus = Minus, kPlus = Plus, kMod = Mod,
                   kNe = NotEqual, kLe = LessEqual, kGe = GreaterEqual, kLt = Less, kGt = Greater,
                   kXor = Xor, kOr = Or, kBitXor = BitXor, kBitNot = BitNot, kNot = Not,
                   kAnd = And, kExpMinus = ExpMinus;

}  // namespace

TEST(EncodeExpression, ReplacesOperatorsAndCodesSigns) {
  struct Case { std::u16string_view typed; std::u16string working; };
  const Case cases[] = {
      {u"1 + 2", Codes({u"1", C(kPlus), u"2"})},
      {u"5 mod 3", Codes({u"5", C(kMod), u"3"})},
      {u"2^-3", Codes({u"2", C(kPow), C(kMinus), u"3"})},
      {u"1<>2", Codes({u"1", C(kNe), u"2"})},
      {u"1<=2", Codes({u"1", C(kLe), u"2"})},
      {u"1>=2", Codes({u"1", C(kGe), u"2"})},
      {u"1<2", Codes({u"1", C(kLt), u"2"})},
      {u"1>2", Codes({u"1", C(kGt), u"2"})},
      {u"1xor0", Codes({u"1", C(kXor), u"0"})},
      {u"1or0", Codes({u"1", C(kOr), u"0"})},
      {u"1bxor0", Codes({u"1", C(kBitXor), u"0"})},
      {u"bnot5", Codes({C(kBitNot), u"5"})},
      {u"not5", Codes({C(kNot), u"5"})},
      {u"5 MOD 3", u"5mod3"},                              // only lower-case words are operators
      {u"1Band2", Codes({u"1b", C(kAnd), u"2"})},
      {u"1E20", u"1e20"},
      {u"PI", u"pi"},
      {u"&HFF", u"&hff"},
      {u"1E-7", Codes({u"1", C(kExpMinus), u"7"})},        // "e-" becomes one character
      {u"-5", Codes({C(kMinus), u"5"})},
      {u"1e+20", Codes({u"1e", C(kPlus), u"20"})},         // a typed "+" is an operator
      {u"&hfe-1", Codes({u"&hf", C(kExpMinus), u"1"})},   // the digit e reads as an exponent
      {u"1=2", u"1=2"},                                    // "=" is no operator
      {u"2*3", Codes({u"2", C(kMul), u"3"})},
      {u"", u""},
  };
  for (const Case& c : cases) EXPECT_EQ(Working(c.typed), c.working) << Show(c.typed);
}

TEST(NormalizeSigns, CodesComputedValuesAndIsIdempotent) {
  std::u16string value = u"-1.5E-25";
  NormalizeSigns(value);
  EXPECT_EQ(value, Codes({C(kMinus), u"1.5", C(kExpMinus), u"25"}));
  std::u16string again = value;
  NormalizeSigns(again);
  EXPECT_EQ(again, value);
  std::u16string big = u"1E+20";
  NormalizeSigns(big);
  EXPECT_EQ(big, u"1e20");
}

TEST(DecodeResult, WritesExponentsInUpperCaseAndCodesAsSigns) {
  EXPECT_EQ(DecodeResult(u"1e+20"), u"1E+20");
  EXPECT_EQ(DecodeResult(u"&hff&"), u"&hff&");
  EXPECT_EQ(DecodeResult(u"-2"), u"-2");
  EXPECT_EQ(DecodeResult(Codes({C(kMinus), u"1.5", C(kExpMinus), u"25"})), u"-1.5E-25");
  EXPECT_EQ(DecodeResult(u""), u"");
}

// The explanation's form gives the same working text, and each of its
// characters names the typed units it stands for: a word's code its whole
// word, an "e" the minus it absorbed, spaces nothing.
TEST(EncodeAndNormalizeMapped, SameTextAndEachCharacterItsTypedUnits) {
  struct Case {
    std::u16string_view typed;
    std::vector<std::pair<int32_t, int32_t>> spans;  // [begin, end) per working character
  };
  const Case cases[] = {
      {u"5 mod 3", {{0, 1}, {2, 5}, {6, 7}}},
      {u"1e-5", {{0, 1}, {1, 3}, {3, 4}}},
      {u"2E - 3", {{0, 1}, {1, 4}, {5, 6}}},
      {u"1e+5", {{0, 1}, {1, 2}, {2, 3}, {3, 4}}},
      {u" - x", {{1, 2}, {3, 4}}},
      {u"a bnot b", {{0, 1}, {2, 6}, {7, 8}}},
      {u"", {}},
  };
  for (const Case& c : cases) {
    std::u16string working;
    std::vector<TypedSpan> origins;
    EncodeAndNormalizeMapped(c.typed, working, origins);
    EXPECT_EQ(working, Working(c.typed)) << Show(c.typed);
    std::vector<std::pair<int32_t, int32_t>> spans;
    for (const TypedSpan& s : origins) {
      spans.emplace_back(s.begin, s.end);
      EXPECT_FALSE(s.computed) << Show(c.typed);
    }
    EXPECT_EQ(spans, c.spans) << Show(c.typed);
  }
}
