// Number text: what the calculator writes for a value, and what it reads
// back. Every result shown passes through these, so the edges matter.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "integer_conversion.h"
#include "math_ops.h"
#include "number_text.h"
#include "show_text.h"

using namespace Runtime;

TEST(NumberToText, WritesFifteenDigitsAndSwitchesToExponentsAfterRounding) {
  struct Case { double value; std::u16string_view text; };
  const Case cases[] = {
      {0, u"0"},
      {-0.0, u"0"},
      {1.5, u"1.5"},
      {-2, u"-2"},
      {0.5, u"0.5"},
      {1.0 / 3, u"0.333333333333333"},
      {2.0 / 3, u"0.666666666666667"},
      {355687428096000, u"355687428096000"},        // 17!
      {6402373705728000, u"6.402373705728E+15"},    // 18!
      {999999999999999, u"999999999999999"},
      {999999999999999.5, u"1E+15"},                // 1E15 only after rounding
      {1e15, u"1E+15"},
      {1e20, u"1E+20"},
      {-1.5e25, u"-1.5E+25"},
      {0.0001, u"0.0001"},
      {0.00001, u"1E-5"},
      {1.5e-25, u"1.5E-25"},
      {9.999999999999996e-5, u"0.0001"},            // rounds up across the boundary
      {0.000123456789012345678, u"0.000123456789012346"},
      {1e-7, u"1E-7"},
      {1.7976931348623157e308, u"1.79769313486232E+308"},
      {5e-324, u"4.94065645841247E-324"},
      {123456.7890123456789, u"123456.789012346"},
      // Exact ties at the 16th digit go to the even 15th.
      {1000000000000005, u"1E+15"},
      {1000000000000015, u"1.00000000000002E+15"},
      {100000000000000.5, u"100000000000000"},
      {100000000000001.5, u"100000000000002"},
      {2.5e-323, u"2.47032822920623E-323"},         // subnormal: fewer digits of its own
      {std::numeric_limits<double>::infinity(), u"Infinity"},
      {-std::numeric_limits<double>::infinity(), u"-Infinity"},
      {std::numeric_limits<double>::quiet_NaN(), u"NaN"},
  };
  for (const Case& c : cases) EXPECT_EQ(NumberToText(c.value), c.text) << c.value;
}

TEST(NumberToText, Int32TextsReachBothEndsOfTheRange) {
  struct Case { int32_t n; std::u16string_view text; };
  const Case cases[] = {{-2147483647 - 1, u"-2147483648"}, {2147483647, u"2147483647"}, {0, u"0"}};
  Text text = u"old";
  for (const Case& c : cases) {
    Int32ToTextIn(c.n, text);
    EXPECT_EQ(text, c.text) << c.n;
  }
}

TEST(TextToNumber, ReadsTheWholeTextOrFails) {
  struct Case { std::u16string_view text; std::optional<double> value; };
  const Case cases[] = {
      {u"42", 42}, {u"-1.5", -1.5}, {u"+5", 5}, {u".5", 0.5}, {u"5.", 5},
      {u"1e+20", 1e20}, {u"1e20", 1e20}, {u"1E-5", 1e-5}, {u"0.031415926536", 0.031415926536},
      {u"1e-400", 0},  // underflow reads as zero
      {u"2E-324", 0}, {u"3E-324", 5e-324},  // either side of half the smallest subnormal
      // The text of the largest double is rounded above it, yet reads as it.
      {u"1.79769313486232E+308", std::numeric_limits<double>::max()},
      {u"-1.79769313486232E+308", -std::numeric_limits<double>::max()},
      {u"1797693134862320000000E+287", std::numeric_limits<double>::max()},
      {u"1.79769313486233E+308", std::nullopt},
      {u"&hff&", 255}, {u"&HFF&", 255}, {u"&h0ff&", 255}, {u"&hffffffff&", -1},
      {u"&h80000000&", -2147483648.0}, {u"&o17&", 15}, {u"&o37777777777&", -1},
      {u"", std::nullopt}, {u".", std::nullopt}, {u"-", std::nullopt}, {u"1e", std::nullopt},
      {u"1e+", std::nullopt}, {u"1 ", std::nullopt}, {u"1e400", std::nullopt},
      {u"Infinity", std::nullopt}, {u"-Infinity", std::nullopt}, {u"NaN", std::nullopt},
      {u"inf", std::nullopt}, {u"nan", std::nullopt}, {u"0x10", std::nullopt},
      {u"&hff", std::nullopt}, {u"&h&", std::nullopt}, {u"&h100000000&", std::nullopt},
      {u"&o40000000000&", std::nullopt}, {u"&o8&", std::nullopt}, {u"&hff&&", std::nullopt},
      {u"&hfe+&", std::nullopt}, {u"1,5", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(TextToNumber(c.text), c.value) << Show(c.text);
  EXPECT_TRUE(std::signbit(*TextToNumber(u"-1e-400")));  // an underflow keeps its sign
}

// A view cut from a longer text ends where it is cut: what follows it in
// memory is no part of it ("1e" cut from "1e5" is no number).
TEST(TextToNumber, AViewEndsWhereItIsCut) {
  // (Past 19 digits the general reader takes over from the short one.)
  for (const std::u16string_view whole : {u"-12.55e+55", u"+.5e-3", u"&hff&", u"&o17&",
                                          u"12345678901234567890123.12345678901234567890e-5"}) {
    for (size_t length = 0; length < whole.size(); ++length) {
      const TextView view = whole.substr(0, length);
      const std::u16string copy(view);  // ends in a NUL, which no reader takes
      EXPECT_EQ(TextToNumber(view), TextToNumber(copy)) << Show(copy);
      EXPECT_EQ(LeadingNumber(view), LeadingNumber(copy)) << Show(copy);
    }
  }
  EXPECT_FALSE(TextToNumber(std::u16string_view(u"1e5").substr(0, 2)).has_value());
}

// Short plain decimals are read by one division instead of the general
// reader; at and beyond the edges of that way both must still agree with
// the standard library's correctly rounded reading, sign of zero included.
TEST(TextToNumber, ShortDecimalsReadAsTheGeneralReaderReadsThem) {
  const std::string cases[] = {
      "0", "-0", "+0", "0.0", "-0.000", ".5", "-.5", "5.", "-5.", "0.1", "0.3", "-12.5",
      "9007199254740992", "9007199254740993", "-9007199254740993", "9007199254740994",
      "900719925474099.3", "90071992547409.93", "0.9007199254740993",
      "1234567890123456789", "12345678901234567890", "0000000000000000000001",
      "0.0000000000000000000001", "0.00000000000000000000001", "1.0000000000000000000000",
      "4.35", "0.035", "3.1415926536", "999999999999999.9", "123456.7890123",
      "17976931348623157", "0.000000000000000000005", "8.589973e9"};
  for (const std::string& text : cases) {
    const char* begin = text.c_str() + (text[0] == '+' ? 1 : 0);
    double expected = 0;
    ASSERT_EQ(std::from_chars(begin, text.c_str() + text.size(), expected).ec, std::errc()) << text;
    const std::u16string typed(text.begin(), text.end());
    for (double read : {*TextToNumber(typed), LeadingNumber(typed), LeadingNumber(typed + u"x")}) {
      EXPECT_EQ(read, expected) << text;
      EXPECT_EQ(std::signbit(read), std::signbit(expected)) << text;
    }
  }
}

TEST(LeadingNumber, TakesTheLongestReadableStartAndNeverFails) {
  struct Case { std::u16string_view text; double value; };
  const Case cases[] = {
      {u"12abc", 12}, {u"1e+", 1}, {u"1e+20x", 1e20}, {u"-", 0}, {u"", 0}, {u"abc", 0},
      {u"-3.5e-2", -0.035}, {u"Infinity", 0}, {u"-Infinity", 0}, {u"nan", 0}, {u"inf", 0},
      {u"&hff&&", 255}, {u"&hff", 0}, {u"&h100000000&", 0}, {u"true+", 0},
      {u"1e400", 1e40},  // the whole text overflows; its start "1e40" reads
      {u"2.5.5", 2.5},
  };
  for (const Case& c : cases) EXPECT_EQ(LeadingNumber(c.text), c.value) << Show(c.text);
  // A mantissa too large for a double: the longest start that fits.
  const std::u16string huge(400, u'9');
  EXPECT_EQ(LeadingNumber(huge), std::stod(std::string(308, '9')));
}

TEST(NumberText, WritingThenReadingGivesTheSameText) {
  std::mt19937_64 random(12345);
  std::uniform_int_distribution<int> scale(-330, 310);
  std::uniform_real_distribution<double> unit(-10, 10);
  for (int i = 0; i < 100000; ++i) {
    double x;
    if (i % 2 == 0) {
      const uint64_t bits = random();
      std::memcpy(&x, &bits, sizeof x);  // any bit pattern, subnormals and NaN included
    } else {
      x = unit(random) * std::pow(10.0, scale(random));
    }
    const std::u16string t = NumberToText(x);
    if (!std::isfinite(x)) {
      EXPECT_FALSE(TextToNumber(t).has_value()) << Show(t);
      EXPECT_EQ(LeadingNumber(t), 0) << Show(t);
      continue;
    }
    ASSERT_EQ(NumberToText(LeadingNumber(t)), t) << x;
    ASSERT_TRUE(TextToNumber(t).has_value()) << Show(t);
  }
}

TEST(IntegerConversion, RoundsHalvesToEvenAndFailsOutside32Bits) {
  struct Case { double x; std::optional<int32_t> rounded, truncated; };
  const Case cases[] = {
      {2.5, 2, 2}, {3.5, 4, 3}, {-2.5, -2, -2}, {-3.5, -4, -3}, {0.49999999999999994, 0, 0},
      {2147483647.4, 2147483647, 2147483647}, {2147483647.5, std::nullopt, 2147483647},
      {-2147483648.5, -2147483647 - 1, -2147483647 - 1}, {-2147483649.0, std::nullopt, std::nullopt},
      {2147483648.0, std::nullopt, std::nullopt}, {1e20, std::nullopt, std::nullopt},
      {std::nan(""), std::nullopt, std::nullopt},
      {std::numeric_limits<double>::infinity(), std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RoundToInt32(c.x), c.rounded) << c.x;
    EXPECT_EQ(TruncateToInt32(c.x), c.truncated) << c.x;
  }
  EXPECT_EQ(TextToInt32(u"&h80000000&"), -2147483647 - 1);
  EXPECT_FALSE(TextToInt32(u"abc").has_value());
  EXPECT_EQ(Truncate(-2.7), -2);
}

TEST(MathOps, FailOutsideTheRealNumbers) {
  EXPECT_EQ(Power(2, 10), 1024);
  EXPECT_FALSE(Power(10, 400).has_value());
  EXPECT_FALSE(Power(-8, 1.0 / 3).has_value());  // no real result
  EXPECT_FALSE(Power(0, -1).has_value());
  EXPECT_FALSE(NaturalLog(0).has_value());
  EXPECT_FALSE(NaturalLog(-1).has_value());
  EXPECT_FALSE(SquareRoot(-1).has_value());
  EXPECT_EQ(SquareRoot(0), 0);
  for (int i = 0; i < 1000; ++i) {
    const double r = RandomFraction();
    ASSERT_GE(r, 0.0);
    ASSERT_LT(r, 1.0);
  }
}
