// expression_encoding.cpp - encoding operators as code characters.
#include "expression_encoding.h"

#include <cstdint>
#include <iterator>

#include "operator_code.h"
#include "text_ops.h"

namespace Module1 {
namespace {

// The encoding's trace for the evaluation: nothing to record.
struct NoEncodingTrace {
  static void Kept(size_t) {}
  static void Encoded(size_t, size_t) {}
  static void Joined(size_t) {}
};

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

// The first entry, in list order, that `at` (with `left` units) starts
// with; its first character is known to begin some entry.
inline const Replacement* MatchAt(const char16_t* at, size_t left) {
  const uint8_t first = kByFirst.first[at[0]], count = kByFirst.count[at[0]];
  for (uint8_t k = 0; k < count; ++k) {
    const Replacement& r = kReplacements[kByFirst.entries[first + k]];
    const size_t n = r.text.size();
    if (n > left) continue;
    size_t j = 1;  // the first character matched already
    while (j < n && at[j] == r.text[j]) ++j;
    if (j == n) return &r;
  }
  return nullptr;
}

// Lower-case, then "e+" -> "e", then "e-" -> ExpMinus, then "-" -> Minus,
// as one pass over characters put one by one, written in place (never ahead
// of the one put): a "+" goes when the character before it in the
// lower-cased text is "e"; a "-" joins an "e" written just before it (that
// "e" may have lost its "+", as in "e+-"); any other "-" is a Minus.
template <class Trace>
struct SignNormalizer {
  char16_t* text;
  Trace trace;  // small: a hook set, or one reference
  size_t written = 0;
  size_t at = 0;          // index of the character put, for the trace
  char16_t previous = 0;  // the previous character of the lower-cased text

  void Put(char16_t c) {
    const size_t i = at++;
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + (u'a' - u'A'));
    const bool dropPlus = c == u'+' && previous == u'e';
    previous = c;
    if (dropPlus) {
      trace.Joined(i);
      return;
    }
    if (c == u'-') {
      if (written > 0 && text[written - 1] == u'e') {
        text[written - 1] = ExpMinus;
        trace.Joined(i);
        return;
      }
      c = Minus;
    }
    text[written++] = c;
    trace.Kept(i);
  }
};

// Writes the encoded characters in place, as they are.
struct PlainWriter {
  char16_t* text;
  size_t written = 0;
  void Put(char16_t c) { text[written++] = c; }
};

// Written once over a Trace: NoTrace's hooks are empty and vanish when
// inlined, so the evaluation pays nothing for what the explanation needs.
// `Writer` takes each encoded character: PlainWriter, or a SignNormalizer
// that does NormalizeSigns' work in the same pass.
template <class Trace, class Writer = PlainWriter>
void EncodeWith(std::u16string_view expression, std::u16string& out, Trace& trace) {
  out.resize(expression.size());
  char16_t* const text = out.data();
  // Words are matched in the text without its spaces. Most texts have none:
  // those are read where they are instead of being copied first.
  const char16_t* source = expression.data();
  size_t length = expression.size();
  if (expression.find(u' ') == std::u16string_view::npos) {
    for (size_t i = 0; i < length; ++i) trace.Kept(i);
  } else {
    length = 0;
    for (size_t i = 0; i < expression.size(); ++i) {
      if (expression[i] == u' ') continue;
      text[length++] = expression[i];
      trace.Kept(i);
    }
    source = text;
  }

  // Writes at or before the position read, so `source` may be `text`.
  Writer writer{text, {}};
  for (size_t i = 0; i < length;) {
    const char16_t c = source[i];
    const Replacement* match =
        c < 128 && kByFirst.count[c] != 0 ? MatchAt(source + i, length - i) : nullptr;
    if (match != nullptr) {
      writer.Put(match->code);
      trace.Encoded(i, match->text.size());
      i += match->text.size();
    } else {
      writer.Put(c);
      trace.Encoded(i, 1);
      ++i;
    }
  }
  out.resize(writer.written);
}

void EncodeAndNormalizeInto(std::u16string_view expression, std::u16string& out) {
  NoEncodingTrace none;
  EncodeWith<NoEncodingTrace, SignNormalizer<NoEncodingTrace>>(expression, out, none);
}

std::u16string EncodeExpression(std::u16string_view expression) {
  std::u16string out;
  NoEncodingTrace none;
  EncodeWith(expression, out, none);
  return out;
}

template <class Trace>
void NormalizeSignsWith(std::u16string& text, Trace& trace) {
  SignNormalizer<Trace> normalizer{text.data(), trace};
  for (char16_t c : text) normalizer.Put(c);
  text.resize(normalizer.written);
}

void NormalizeSigns(std::u16string& text) {
  NoEncodingTrace none;
  NormalizeSignsWith(text, none);
}

namespace {

// Carries each character's typed units through both steps: a code stands
// for its whole word, an "e" that absorbs a "+" or a "-" stands for both.
struct OriginTrace {
  std::vector<int32_t> units;      // typed index of each character left after the spaces
  std::vector<TypedSpan> encoded;  // typed units of each encoded character
  std::vector<TypedSpan>& origins;

  struct Encoding {
    OriginTrace& t;
    void Kept(size_t typed) { t.units.push_back(static_cast<int32_t>(typed)); }
    void Encoded(size_t at, size_t width) {
      t.encoded.push_back({t.units[at], t.units[at + width - 1] + 1, false});
    }
  };
  struct Signs {
    OriginTrace& t;
    void Kept(size_t at) { t.origins.push_back(t.encoded[at]); }
    void Joined(size_t at) { t.origins.back().end = t.encoded[at].end; }
  };
};

}  // namespace

void EncodeAndNormalizeMapped(std::u16string_view expression, std::u16string& out,
                              std::vector<TypedSpan>& origins) {
  origins.clear();
  OriginTrace trace{{}, {}, origins};
  OriginTrace::Encoding encoding{trace};
  EncodeWith(expression, out, encoding);
  OriginTrace::Signs signs{trace};
  NormalizeSignsWith(out, signs);
}

// "e" -> "E", ExpMinus -> "E-", Minus -> "-": no rule matches what another
// writes, so one pass does all three.
std::u16string DecodeResult(std::u16string_view valueText) {
  std::u16string result;
  DecodeResultInto(valueText, result);
  return result;
}

void DecodeResultInto(std::u16string_view valueText, std::u16string& result) {
  // Most values have no ExpMinus, which alone writes two characters: the
  // first pass assumes so and stops at one.
  result.resize(valueText.size());
  size_t at = 0;
  for (; at < valueText.size(); ++at) {
    const char16_t c = valueText[at];
    if (c == ExpMinus) break;
    result[at] = c == u'e' ? u'E' : c == Minus ? u'-' : c;
  }
  if (at == valueText.size()) return;
  size_t length = valueText.size();
  for (char16_t c : valueText) length += c == ExpMinus;
  result.resize(length);
  at = 0;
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

