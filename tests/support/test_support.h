// test_support.h - small helpers shared by the engine tests.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>

#include "evaluate_expression.h"
#include "show_text.h"

// Evaluates as the window does: no variables, count 0, empty variables fail.
inline std::u16string Eval(std::u16string_view expression) {
  return Module1::EvaluateExpression(expression);
}

// One expression and what the window shows for it (empty: cannot be evaluated).
struct ResultCase {
  std::u16string_view typed;
  std::u16string_view result;
};

// Any list of cases with `typed` and `result` (texts it owns, when they are
// built at run time).
template <class Cases>
void ExpectResults(const Cases& cases) {
  for (const auto& c : cases) EXPECT_EQ(Eval(c.typed), c.result) << Show(c.typed);
}
inline void ExpectResults(std::initializer_list<ResultCase> cases) {
  ExpectResults<std::initializer_list<ResultCase>>(cases);
}
