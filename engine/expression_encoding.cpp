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

// The list is applied as one left-to-right pass that tries the entries in
// list order at each position. That gives the same text as replacing each
// entry everywhere in turn: the only overlaps between entries are entries
// contained in longer ones that come earlier in the list ("not" in "bnot",
// "or" in "xor", ">" in "<>"), and code characters never form part of a
// word, so a replacement never creates or splits a later match.
namespace {

bool StartsAnEntry(char16_t c) {
  switch (c) {
    case u'b': case u'n': case u'a': case u'x': case u'o': case u'e': case u'm':
    case u'<': case u'>': case u'^': case u'/': case u'*': case u'\\': case u'+':
      return true;
    default:
      return false;
  }
}

}  // namespace

void EncodeExpressionInto(std::u16string_view expression, std::u16string& out) {
  out.clear();
  out.reserve(expression.size());
  for (char16_t c : expression)
    if (c != u' ') out.push_back(c);
  const std::u16string_view text(out);
  size_t written = 0;
  for (size_t i = 0; i < text.size();) {
    const Replacement* match = nullptr;
    if (StartsAnEntry(text[i])) {
      for (const Replacement& r : kReplacements) {
        if (r.text[0] == text[i] && text.substr(i, r.text.size()) == r.text) {
          match = &r;
          break;
        }
      }
    }
    if (match != nullptr) {
      out[written++] = match->code;
      i += match->text.size();
    } else {
      out[written++] = text[i++];
    }
  }
  out.resize(written);
}

std::u16string EncodeExpression(std::u16string_view expression) {
  std::u16string out;
  EncodeExpressionInto(expression, out);
  return out;
}

// Lower-case, then "e+" -> "e", then "e-" -> ExpMinus, then "-" -> Minus,
// as one pass: a "+" goes when the character before it in the lower-cased
// text is "e"; a "-" joins an "e" written just before it (that "e" may have
// lost its "+", as in "e+-"); any other "-" is a Minus.
void NormalizeSigns(std::u16string& text) {
  size_t written = 0;
  char16_t previous = 0;  // the previous character of the lower-cased text
  for (size_t i = 0; i < text.size(); ++i) {
    char16_t c = text[i];
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + (u'a' - u'A'));
    const bool dropPlus = c == u'+' && previous == u'e';
    previous = c;
    if (dropPlus) continue;
    if (c == u'-') {
      if (written > 0 && text[written - 1] == u'e') {
        text[written - 1] = ExpMinus;
        continue;
      }
      c = Minus;
    }
    text[written++] = c;
  }
  text.resize(written);
}

// "e" -> "E", ExpMinus -> "E-", Minus -> "-": no rule matches what another
// writes, so one pass does all three.
std::u16string DecodeResult(std::u16string_view valueText) {
  size_t length = valueText.size();
  for (char16_t c : valueText) length += c == ExpMinus;
  std::u16string result(length, u' ');
  size_t at = 0;
  for (char16_t c : valueText) {
    if (c == u'e') {
      result[at++] = u'E';
    } else if (c == ExpMinus) {
      result[at++] = u'E';
      result[at++] = u'-';
    } else if (c == Minus) {
      result[at++] = u'-';
    } else {
      result[at++] = c;
    }
  }
  return result;
}

}  // namespace Module1
