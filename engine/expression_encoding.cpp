// expression_encoding.cpp - encoding operators as code characters.
#include "expression_encoding.h"

#include "operator_code.h"
#include "text_ops.h"

namespace Module1 {
namespace {

struct Replacement {
  std::u16string_view text;
  char16_t code;
};

// Longer words before the shorter words they contain ("bnot" before "not",
// "xor" before "or"), two-character comparisons before one-character ones.
// Only lower-case words are operators: this runs before lower-casing. "=" is
// deliberately absent: it is no operator, and an expression holding it fails.
constexpr Replacement kReplacements[] = {
    {u"bnot", BitNot}, {u"band", BitAnd}, {u"bor", BitOr},  {u"bxor", BitXor},
    {u"beqv", BitEqv}, {u"not", Not},     {u"and", And},    {u"xor", Xor},
    {u"or", Or},       {u"eqv", Eqv},     {u"<>", NotEqual}, {u"<=", LessEqual},
    {u">=", GreaterEqual}, {u">", Greater}, {u"<", Less},   {u"^", Pow},
    {u"/", Div},       {u"*", Mul},       {u"\\", IntDiv},  {u"mod", Mod},
    {u"+", Plus},
};

}  // namespace

void EncodeExpressionInto(std::u16string_view expression, std::u16string& out) {
  out.clear();
  out.reserve(expression.size());
  for (char16_t c : expression)
    if (c != u' ') out.push_back(c);
  for (const Replacement& r : kReplacements)
    Runtime::ReplaceAllIn(out, r.text, std::u16string_view(&r.code, 1));
}

std::u16string EncodeExpression(std::u16string_view expression) {
  std::u16string out;
  EncodeExpressionInto(expression, out);
  return out;
}

void NormalizeSigns(std::u16string& text) {
  Runtime::LowerCaseIn(text);
  static constexpr char16_t kExpMinus = ExpMinus;
  static constexpr char16_t kMinus = Minus;
  Runtime::ReplaceAllIn(text, u"e+", u"e");
  Runtime::ReplaceAllIn(text, u"e-", std::u16string_view(&kExpMinus, 1));
  Runtime::ReplaceAllIn(text, u"-", std::u16string_view(&kMinus, 1));
}

std::u16string DecodeResult(std::u16string_view valueText) {
  static constexpr char16_t kExpMinus = ExpMinus;
  static constexpr char16_t kMinus = Minus;
  std::u16string result(valueText);
  Runtime::ReplaceAllIn(result, u"e", u"E");
  Runtime::ReplaceAllIn(result, std::u16string_view(&kExpMinus, 1), u"E-");
  Runtime::ReplaceAllIn(result, std::u16string_view(&kMinus, 1), u"-");
  return result;
}

}  // namespace Module1
