// The reference models of plain_text_ops.h: the engine's passes are checked
// against them, so they must be right themselves.
#include <gtest/gtest.h>

#include "plain_text_ops.h"
#include "show_text.h"

using namespace PlainText;

TEST(PlainText, FindUsesOneBasedPositionsAndZeroForNone) {
  EXPECT_EQ(FindText(u"abcabc", u"b"), 2);
  EXPECT_EQ(FindText(u"abcabc", u"b", 3), 5);
  EXPECT_EQ(FindText(u"abcabc", u"b", 6), 0);
  EXPECT_EQ(FindText(u"abc", u"x"), 0);
  EXPECT_EQ(FindText(u"abc", u"a", 99), 0);
  EXPECT_EQ(FindLastText(u"abcabc", u"b"), 5);
  EXPECT_EQ(FindLastText(u"abc", u"x"), 0);
  // The unit of value 0 is an ordinary character.
  const std::u16string withNul{u'1', u'\0', u'2'};
  EXPECT_EQ(FindText(withNul, std::u16string_view(u"\0", 1)), 2);
}

TEST(PlainText, CutsAreClipped) {
  EXPECT_EQ(LeftText(u"abc", 5), u"abc");
  EXPECT_EQ(LeftText(u"abc", 0), u"");
  EXPECT_EQ(RightText(u"abc", 2), u"bc");
  EXPECT_EQ(RightText(u"abc", 9), u"abc");
}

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
  for (const Case& c : cases) EXPECT_EQ(ReplaceAll(c.text, c.what, c.with), c.expected) << Show(c.text);
}

TEST(PlainText, LowerCaseTouchesOnlyAsciiLettersAndCodesRoundTrip) {
  EXPECT_EQ(LowerCase(u"AbZ\u00C4\u0130&H"), u"abz\u00C4\u0130&h");
  EXPECT_FALSE(CharCode(u"").has_value());
  EXPECT_EQ(CharCode(u"A"), 65);
  EXPECT_EQ(CharCode(CodeChar(u'\0')), 0);
}
