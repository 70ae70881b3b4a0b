// outside_text_test.cpp - pasted text read into the notation: what the box
// shows for what was pasted, what is never touched, and what is left alone
// because its reading is not certain.
#include <gtest/gtest.h>

#include <string>

#include "evaluate_expression.h"
#include "outside_text.h"
#include "show_text.h"

namespace {

struct Pasted {
  std::u16string_view text;
  std::u16string_view box;  // what the box shows
};

bool Evaluates(std::u16string_view text) { return !Module1::EvaluateExpression(text).empty(); }

TEST(ReadOutsideText, RewritesWhatIsCertain) {
  const Pasted cases[] = {
      // Numbers in their canonical form.
      {u"19.90*3", u"19.9*3"},
      {u"10.00", u"10"},
      {u"1.50+2", u"1.5+2"},
      {u"007", u"7"},
      {u"0.00001", u"1e-5"},  // small numbers take an exponent below 0.0001
      {u"0.0001000", u"0.0001"},
      {u".5", u"0.5"},
      {u"-.5*2", u"-0.5*2"},
      {u"5.", u"5"},
      {u"0.0", u"0"},
      {u"50.0%", u"50%"},
      {u"1e5", u"100000"},
      {u"1E+20", u"1e20"},
      {u"1e-07", u"1e-7"},
      {u"1000000000000000", u"1e15"},
      {u"2.43290200817664E+18", u"2.43290200817664e18"},  // a result copied from the terminal
      {u"-2.5E+25*2", u"-2.5e25*2"},
      {u"2 . 50", u"2.5"},  // the engine reads it without its spaces
      // Separators, where no argument list can claim the comma.
      {u"1,234.56", u"1234.56"},
      {u"1,234,567", u"1234567"},
      {u"1.234.567", u"1234567"},
      {u"1.234,56", u"1234.56"},
      {u"3,5", u"3.5"},
      {u"0,250", u"0.25"},
      {u"1234,5", u"1234.5"},
      {u"1,5%", u"1.5%"},
      {u"1\u00A0234,5", u"1234.5"},  // a no-break space between thousands
      {u"max(1.50,2)", u"max(1.5,2)"},
      {u"max(2,3)+1,5", u"max(2,3)+1.5"},
      // Hexadecimal and octal forms.
      {u"&hff&", u"&hff"},
      {u"&h0ff", u"&hff"},
      {u"&o017&", u"&o17"},
      {u"&hff&+1", u"&hff+1"},
      {u"0x1F", u"&h1f"},
      {u"0XFF*2", u"&hff*2"},
      {u"&hfe&", u"254"},  // the engine never reads a digit e
      {u"0x1E", u"30"},
      // Signs and typography.
      {u"+5", u"5"},
      {u"+ .5", u"0.5"},
      {u"(+5)*2", u"(5)*2"},
      {u"max(+1,+2)", u"max(1,2)"},
      {u"+&hfe", u"254"},
      {u"6\u00F72", u"6/2"},
      {u"2\u00D73", u"2*3"},
      {u"5\u22122", u"5-2"},
      {u"1e\u22127", u"1e-7"},
      {u"2*\u03C0", u"2*pi"},
      {u"2\u2009+\u202F3.0", u"2 + 3"},
      // The ends.
      {u"2+3=", u"2+3"},
      {u"2+3 = ", u"2+3"},
      {u"19.90\r\n", u"19.9"},
      {u"\t1.50", u"1.5"},
      // Several at once.
      {u"1,234.50 \u00D7 1.10 =", u"1234.5 * 1.1"},
      {u"5mod007", u"5mod7"},  // an operator word stands between them
  };
  for (const Pasted& c : cases) {
    SCOPED_TRACE(Show(c.text));
    ASSERT_FALSE(Evaluates(c.text));
    EXPECT_EQ(Show(ReadOutsideText(c.text)), Show(c.box));
    EXPECT_EQ(Show(ReadOutsideText(c.box)), Show(c.box));  // nothing more to rewrite
  }
}

TEST(ReadOutsideText, NeverChangesATextThatEvaluates) {
  for (const std::u16string_view text :
       {u"max(2,3)", u"-3", u"50%", u"1e20", u"1E20", u"&HFF", u" 2 + 3 ", u"1.5E-25*2", u"pi",
        u"max(1,234)", u"max(1,50)", u"max(1.5,2)"}) {
    SCOPED_TRACE(Show(text));
    ASSERT_TRUE(Evaluates(text));
    EXPECT_EQ(Show(ReadOutsideText(text)), Show(text));
  }
}

// Failing texts whose reading would be a guess: left exactly as pasted.
TEST(ReadOutsideText, LeavesWhatIsNotCertain) {
  for (const std::u16string_view text : {
           u"1,234",        // a thousand, or one and a bit
           u"12,345",
           u"1,2,3",        // a list
           u"1.2.3",
           u"5,",
           u"1,234e5",      // a decimal comma with an exponent is rare enough to guess wrong
           u"12345678901234567",                    // 17 digits: they would be rounded
           u"1.000000000000000001",
           u"0.1000000000000000055511151231257827",
           u"1e400",        // beyond a double
           u"1e-400",
           u"&h1ffffffff",  // beyond 32 bits
           u"0x80000000",   // negative in the notation's form, not in C's
           u"&hfffffffe&",  // no decimal form is the same there
           u"&o19",
           u"&h",
           u"1e5e5",        // what runs on would join the exponent a second time
           u"1e5.5",
           u"000x1F",
           u"2&hfe",        // 254 would run into the 2
           u"&hfe&,5",
           u"..5",
           u"0e-.5",        // 0.5 would make the e an exponent's
           u"0x1e+.5",
           u"0e+&hee",
           u"x007",         // digits after a word belong to it
           u"log10(100)",
           u"2pi5",
           u"2*+3",
           u"++5",
           u"1<=",
           u"2==",
           u"=",
           u"2=3",
           u"2,50)",        // the end of an argument list opened before the paste
           u"max(2,50",
       }) {
    SCOPED_TRACE(Show(text));
    ASSERT_FALSE(Evaluates(text));
    EXPECT_EQ(Show(ReadOutsideText(text)), Show(text));
  }
}

TEST(ReadOutsideText, OddTextIsReadSafely) {
  const std::u16string odd[] = {
      std::u16string(u"1.50\0+2", 7),            // NUL is an operator's code to the engine
      u"\xD800" u"1.50\xDC00",                    // lone surrogates
      u"&h\xD83D\xDE00&",
      std::u16string(32767, u'9'),               // the longest line, and too many digits
      u"0." + std::u16string(32764, u'0') + u"1",  // far below a double
      std::u16string(32767, u'('),
      std::u16string(32767, u','),
  };
  for (const std::u16string& text : odd) {
    SCOPED_TRACE(Show(text.substr(0, 40)));
    const std::u16string once = ReadOutsideText(text);
    EXPECT_EQ(ReadOutsideText(once), once);
  }
  EXPECT_EQ(Show(ReadOutsideText(odd[0])), Show(std::u16string(u"1.5\0+2", 6)));
  EXPECT_EQ(Show(ReadOutsideText(odd[1])), Show(u"\xD800" u"1.5\xDC00"));
  // A long paste of prices is read whole.
  std::u16string prices, read;
  for (int i = 0; i < 4000; ++i) prices += u"19.90+", read += u"19.9+";
  EXPECT_EQ(ReadOutsideText(prices + u"1.0"), read + u"1");
}

}  // namespace
