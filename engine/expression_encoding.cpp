// expression_encoding.cpp - encoding operators as code characters.
#include "expression_encoding.h"

#include <cstdint>
#include <iterator>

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

// For each ASCII character, the entries that begin with it, in list order.
struct EntriesByFirstCharacter {
  uint8_t first[128] = {};  // index into `entries` of the first candidate
  uint8_t count[128] = {};
  uint8_t entries[std::size(kReplacements)] = {};

  constexpr EntriesByFirstCharacter() {
    uint8_t next = 0;
    for (char16_t c = 0; c < 128; ++c) {
      first[c] = next;
      for (uint8_t e = 0; e < std::size(kReplacements); ++e)
        if (kReplacements[e].text[0] == c) entries[next++] = e;
      count[c] = static_cast<uint8_t>(next - first[c]);
    }
  }
};

constexpr EntriesByFirstCharacter kByFirst;

}  // namespace

void EncodeExpressionInto(std::u16string_view expression, std::u16string& out) {
  out.resize(expression.size());
  char16_t* const text = out.data();
  size_t length = 0;
  for (char16_t c : expression)
    if (c != u' ') text[length++] = c;

  size_t written = 0;
  for (size_t i = 0; i < length;) {
    const char16_t c = text[i];
    const Replacement* match = nullptr;
    if (c < 128) {
      for (uint8_t k = 0; k < kByFirst.count[c] && match == nullptr; ++k) {
        const Replacement& r = kReplacements[kByFirst.entries[kByFirst.first[c] + k]];
        if (std::u16string_view(text + i, length - i).starts_with(r.text)) match = &r;
      }
    }
    if (match != nullptr) {
      text[written++] = match->code;
      i += match->text.size();
    } else {
      text[written++] = c;
      ++i;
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
  std::u16string result;
  DecodeResultInto(valueText, result);
  return result;
}

void DecodeResultInto(std::u16string_view valueText, std::u16string& result) {
  size_t length = valueText.size();
  for (char16_t c : valueText) length += c == ExpMinus;
  result.resize(length);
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
}

}  // namespace Module1

namespace Module1 {

// Mirrors EncodeExpressionInto and NormalizeSigns step by step, carrying
// each character's typed units along: a code stands for its whole word, an
// "e" that absorbs a "+" or a "-" stands for both.
void EncodeAndNormalizeMapped(std::u16string_view expression, std::u16string& out,
                              std::vector<TypedSpan>& origins) {
  std::u16string text;
  std::vector<int32_t> unit;  // typed index of each character left after the spaces
  for (size_t i = 0; i < expression.size(); ++i) {
    if (expression[i] == u' ') continue;
    text.push_back(expression[i]);
    unit.push_back(static_cast<int32_t>(i));
  }

  std::u16string encoded;
  std::vector<TypedSpan> spans;
  for (size_t i = 0; i < text.size();) {
    const char16_t c = text[i];
    const Replacement* match = nullptr;
    if (c < 128) {
      for (uint8_t k = 0; k < kByFirst.count[c] && match == nullptr; ++k) {
        const Replacement& r = kReplacements[kByFirst.entries[kByFirst.first[c] + k]];
        if (std::u16string_view(text).substr(i).starts_with(r.text)) match = &r;
      }
    }
    const size_t width = match != nullptr ? match->text.size() : 1;
    encoded.push_back(match != nullptr ? match->code : c);
    spans.push_back({unit[i], unit[i + width - 1] + 1, false});
    i += width;
  }

  out.clear();
  origins.clear();
  char16_t previous = 0;
  for (size_t i = 0; i < encoded.size(); ++i) {
    char16_t c = encoded[i];
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + (u'a' - u'A'));
    const bool dropPlus = c == u'+' && previous == u'e';
    previous = c;
    if (dropPlus) {
      origins.back().end = spans[i].end;
      continue;
    }
    if (c == u'-') {
      if (!out.empty() && out.back() == u'e') {
        out.back() = ExpMinus;
        origins.back().end = spans[i].end;
        continue;
      }
      c = Minus;
    }
    out.push_back(c);
    origins.push_back(spans[i]);
  }
}

}  // namespace Module1
