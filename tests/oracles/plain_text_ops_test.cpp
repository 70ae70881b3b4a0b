// The plain forms of oracles/plain_text_ops.h: the engine's passes and the
// fuzz targets are checked against them, so they must be right themselves.
#include <gtest/gtest.h>

#include "plain_text_ops.h"
#include "show_text.h"

using namespace PlainText;

TEST(PlainText, ReplaceAllDoesNotRescanInsertedText) {
  struct Case { std::u16string_view text, what, with, expected; };
  const Case cases[] = {
      {u"e-e-", u"e-", u"e-e-", u"e-e-e-e-"},  // would never end if rescanned
      {u"aaa", u"aa", u"b", u"ba"},            // left to right, no overlap
      {u"abc", u"x", u"y", u"abc"},
      {u"", u"a", u"b", u""},
      {u"1e+5e+", u"e+", u"e", u"1e5e"},
      {u"abab", u"ab", u"xy", u"xyxy"},        // same length
  };
  for (const Case& c : cases) {
    Text text(c.text);
    ReplaceAllIn(text, c.what, c.with);
    EXPECT_EQ(text, c.expected) << Show(c.text);
  }
}

TEST(PlainText, LowerCaseTouchesOnlyAsciiLetters) {
  EXPECT_EQ(LowerCase(u"AbZ\u00C4\u0130&H"), u"abz\u00C4\u0130&h");
}

TEST(PlainText, RadixDigitsAreThoseOfTheTwosComplement) {
  struct Case { int32_t n; int base; std::u16string_view digits; };
  const Case cases[] = {
      {255, 16, u"ff"}, {-1, 16, u"ffffffff"}, {0, 16, u"0"},
      {15, 8, u"17"},   {-2147483647 - 1, 8, u"20000000000"}, {0, 8, u"0"},
  };
  for (const Case& c : cases) EXPECT_EQ(RadixDigits(c.n, c.base), c.digits) << c.n << " base " << c.base;
}
