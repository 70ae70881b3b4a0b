// The stored factorial texts: the borders between stored texts, and every
// entry recomputed by the rule the table was built with.
#include <gtest/gtest.h>

#include <limits>

#include "factorial_table.h"
#include "number_text.h"
#include "operand_reader.h"
#include "expression_encoding.h"
#include "test_support.h"

using Module1::FactorialText;

namespace {

// Entry n from entry n-1: read, times n, 15 significant digits, no "+" after "E".
std::u16string NextEntry(std::u16string_view previous, int n) {
  // Reads the previous stored text back as a double instead of using the exact factorial, so any
  // rounding in entry n-1 carries into entry n. For example, 355687428096000 × 18 becomes
  // 6.402373705728E+15 before the erase.
  std::u16string text = Runtime::NumberToText(*Runtime::TextToNumber(previous) * n);
  const size_t plus = text.find(u"E+");
  // plus + 1 is the "+" itself, so "6.402373705728E+15" becomes "6.402373705728E15". Entries below
  // 1E15 contain no "E+" and pass through unchanged.
  if (plus != std::u16string::npos) text.erase(plus + 1, 1);
  return text;
}

}  // namespace

// Each expected text is built from the previous expected text, so the check must run in order from
// 0 up to 170, the last entry.
TEST(FactorialTable, EveryEntryFollowsTheRule) {
  std::u16string expected = u"1";
  ASSERT_EQ(FactorialText(0), expected);
  for (int n = 1; n <= 170; ++n) {
    expected = NextEntry(expected, n);
    ASSERT_EQ(FactorialText(n), expected) << n;
  }
}

TEST(FactorialTable, KnownEntriesAndBorders) {
  struct Case { int32_t n; std::u16string_view text; };
  const Case cases[] = {
      {0, u"1"}, {1, u"1"}, {17, u"355687428096000"}, {18, u"6.402373705728E15"},
      {23, u"2.5852016738885E22"}, {24, u"6.2044840173324E23"}, {42, u"1.40500611775288E51"},
      {43, u"6.04152630633738E52"}, {70, u"1.197857166997E100"}, {85, u"2.81710411438057E128"},
      {86, u"2.42270953836729E130"}, {99, u"9.33262154439446E155"}, {100, u"9.33262154439446E157"},
      {128, u"3.85620482362586E215"}, {129, u"4.97450422247736E217"}, {170, u"7.25741561530814E306"},
      {171, u""}, {-1, u""}, {std::numeric_limits<int32_t>::max(), u""},
      {std::numeric_limits<int32_t>::min(), u""},
  };
  // Any n past 170 or below 0, out to both int32 extremes, must give the empty text.
  for (const Case& c : cases) EXPECT_EQ(FactorialText(c.n), c.text) << c.n;
}

TEST(FactorialTable, EveryEntryIsAReadableOperand) {
  for (int n = 0; n <= 170; ++n) {
    std::u16string working(FactorialText(n));
    Module1::NormalizeSigns(working);
    std::u16string value;
    EXPECT_EQ(Module1::ReadOperand(working, value), true) << n;
  }
}
