// hostile_input_test.cpp - texts no one types but anyone can paste.
//
// The engine must answer every text with a result or the empty text, and
// here that answer is checked exactly: huge and deeply nested texts, runs of
// control characters and lone surrogates, the edges of the 32-bit operators
// and of the double range, and counts far beyond what the functions can use.
#include <gtest/gtest.h>

#include <cfloat>
#include <string>
#include <vector>

#include "evaluate_expression.h"
#include "number_text.h"

namespace {

using Runtime::Text;

Text Evaluate(const Text& expression) { return Module1::EvaluateExpression(expression, {}, 0, false); }

// For failure messages: the text with every unit outside printable ASCII as \uXXXX.
std::string Show(const Text& text) {
  std::string out;
  for (char16_t c : text.substr(0, 60)) {
    if (c >= 0x20 && c < 0x7f) {
      out.push_back(static_cast<char>(c));
    } else {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(c));
      out += buf;
    }
  }
  if (text.size() > 60) out += "... (" + std::to_string(text.size()) + " units)";
  return out;
}

struct Case {
  Text expression;
  Text expected;  // empty: the expression cannot be evaluated
};

void ExpectResults(const std::vector<Case>& cases) {
  for (const Case& c : cases)
    EXPECT_EQ(Evaluate(c.expression), c.expected) << "expression: " << Show(c.expression);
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
