// test_support.h - small helpers shared by the engine tests.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>

#include "evaluate_expression.h"

// Evaluates as the window does: no variables, count 0, empty variables fail.
inline std::u16string Eval(std::u16string_view expression) {
  return Module1::EvaluateExpression(expression, {}, 0, false);
}

// Readable failure messages: ASCII as is, every other unit as \uXXXX.
inline std::string Show(std::u16string_view text) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (char16_t c : text) {
    if (c >= 0x20 && c < 0x7F) {
      out.push_back(static_cast<char>(c));
    } else {
      out += "\\u";
      for (int shift = 12; shift >= 0; shift -= 4) out.push_back(kHex[(c >> shift) & 0xF]);
    }
  }
  return out;
}

// One expression and what the window shows for it (empty: cannot be evaluated).
struct ResultCase {
  std::u16string_view typed;
  std::u16string_view result;
};

inline void ExpectResults(std::initializer_list<ResultCase> cases) {
  for (const ResultCase& c : cases) EXPECT_EQ(Eval(c.typed), c.result) << Show(c.typed);
}
