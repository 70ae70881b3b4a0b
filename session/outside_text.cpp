// outside_text.cpp - pasted numbers and signs read into the notation.
//
// Three passes, each linear: other typographies' signs become the
// notation's, the ends lose what a copy drags along (line breaks, a "="),
// then one scan reads tokens the way the engine does (spaces ignored, so
// "1 0.50" is one number) and writes each number, hexadecimal or octal form
// that is not in its canonical form in that form, or leaves it as it is
// where the reading is not certain.
#include "outside_text.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "evaluate_expression.h"
#include "number_text.h"

namespace {

using Text = std::u16string;
using View = std::u16string_view;

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool IsLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool IsAlnum(char16_t c) { return IsDigit(c) || IsLetter(c); }
char16_t Lower(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; }
// 0..15 for a hexadecimal digit in either case, 99 for anything else.
int DigitValue(char16_t c) {
  if (IsDigit(c)) return c - u'0';
  const char16_t l = Lower(c);
  return l >= u'a' && l <= u'f' ? l - u'a' + 10 : 99;
}

// The signs a web page or a word processor writes where the notation has
// its own; the spaces are ones the engine would not skip.
Text Retype(View text) {
  Text out;
  out.reserve(text.size() + 8);
  for (const char16_t c : text) {
    switch (c) {
      case u'\u00D7': out += u'*'; break;  // multiplication sign
      case u'\u00F7': out += u'/'; break;  // division sign
      case u'\u2212': out += u'-'; break;  // minus sign
      case u'\u03C0': out += u"pi"; break;
      case u'\u00A0':  // no-break space
      case u'\u2009':  // thin space
      case u'\u202F':  // narrow no-break space (a thousands separator)
        out += u' ';
        break;
      default: out += c;
    }
  }
  return out;
}

// What a copy drags along at either end: spaces, tabs and line breaks (the
// engine would read a tab or a line break as an operator's code).
bool IsEndSpace(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

View Trimmed(View t) {
  while (!t.empty() && IsEndSpace(t.front())) t.remove_prefix(1);
  while (!t.empty() && IsEndSpace(t.back())) t.remove_suffix(1);
  return t;
}

// "2+3=" as copied from a sum; "<=", ">=" and "==" are left to fail as they are.
View WithoutTrailingEquals(View t) {
  t = Trimmed(t);
  if (t.empty() || t.back() != u'=') return t;
  const View before = Trimmed(t.substr(0, t.size() - 1));
  if (before.empty() || before.back() == u'=' || before.back() == u'<' || before.back() == u'>') return t;
  return before;
}

// A decimal value as significant digits (no leading or trailing zeros) times
// a power of ten; zero has no digits.
struct Decimal {
  Text digits;
  int64_t scale = 0;
  bool operator==(const Decimal&) const = default;
};

// The digits of a number as read from its separators: all of them, and how
// many stand before the decimal point.
struct Mantissa {
  Text digits;
  size_t wholeCount = 0;
  bool grouped = false;  // thousands separators or a decimal comma were read
};

// Thousands: a first group of one to three digits not starting with 0, then
// groups of exactly three.
bool IsGrouping(const Text* groups, size_t count) {
  if (count < 2 || groups[0].empty() || groups[0].size() > 3 || groups[0][0] == u'0') return false;
  for (size_t g = 1; g < count; ++g)
    if (groups[g].size() != 3) return false;
  return true;
}

// Reads a run of digits, points and commas. Nothing where the separators
// could mean two things ("1,234" is a thousand or one and a bit) or nothing.
std::optional<Mantissa> ReadMantissa(View run) {
  std::vector<Text> groups(1);
  Text separators;
  for (const char16_t c : run) {
    if (IsDigit(c)) {
      groups.back() += c;
    } else {
      separators += c;
      groups.emplace_back();
    }
  }
  Mantissa m;
  if (separators.empty() || separators == u".") {  // plain: "007", ".5", "5."
    m.digits = groups[0] + (separators.empty() ? Text() : groups[1]);
    m.wholeCount = groups[0].size();
    if (m.digits.empty()) return std::nullopt;
    return m;
  }
  m.grouped = true;
  const size_t lastCount = std::count(separators.begin(), separators.end(), separators.back());
  Text whole, fraction;
  if (separators.size() == 1) {  // a comma: "3,5", "1234,5", "0,250"
    if (groups[0].empty() || groups[1].empty() || IsGrouping(groups.data(), 2)) return std::nullopt;
    whole = groups[0];
    fraction = groups[1];
  } else if (lastCount == separators.size()) {  // "1,234,567", "1.234.567"
    if (!IsGrouping(groups.data(), groups.size())) return std::nullopt;
    for (const Text& g : groups) whole += g;
  } else if (lastCount == 1) {  // "1,234.56", "1.234,56": the last one is the decimal point
    if (groups.back().empty() || !IsGrouping(groups.data(), groups.size() - 1)) return std::nullopt;
    for (size_t g = 0; g + 1 < groups.size(); ++g) whole += groups[g];
    fraction = groups.back();
  } else {
    return std::nullopt;
  }
  m.digits = whole + fraction;
  m.wholeCount = whole.size();
  return m;
}

// The value of a mantissa with an exponent written in decimal digits.
Decimal ValueOf(const Mantissa& m, bool exponentNegative, View exponentDigits) {
  int64_t exponent = 0;
  for (const char16_t c : exponentDigits)
    if ((exponent = exponent * 10 + (c - u'0')) > 1000000) exponent = 1000000;  // far beyond any double
  Decimal d;
  d.scale = (exponentNegative ? -exponent : exponent) - static_cast<int64_t>(m.digits.size() - m.wholeCount);
  size_t first = 0;
  while (first < m.digits.size() && m.digits[first] == u'0') ++first;
  size_t end = m.digits.size();
  while (end > first && m.digits[end - 1] == u'0') --end, ++d.scale;
  d.digits = m.digits.substr(first, end - first);
  if (d.digits.empty()) d.scale = 0;
  return d;
}

// The value of a number text the engine writes ("19.9", "1e-5", "1e20").
std::optional<Decimal> ValueOfNumberText(View t) {
  const size_t e = t.find(u'e');
  const View mantissa = t.substr(0, e);
  View exponent = e == View::npos ? View() : t.substr(e + 1);
  const bool negative = !exponent.empty() && exponent[0] == u'-';
  if (negative) exponent.remove_prefix(1);
  const std::optional<Mantissa> m = ReadMantissa(mantissa);
  if (!m || m->grouped) return std::nullopt;
  return ValueOf(*m, negative, exponent);
}

// The canonical text of a value given as at most 15 significant digits,
// which a double keeps to the last digit; nothing for more digits (they
// would be rounded) or for a value out of a double's range.
std::optional<Text> CanonicalText(const Decimal& d) {
  if (d.digits.empty()) return Text(u"0");
  if (d.digits.size() > 15) return std::nullopt;
  const int64_t leading = d.scale + static_cast<int64_t>(d.digits.size()) - 1;
  if (leading > 308 || leading < -307) return std::nullopt;
  const std::string scale = std::to_string(d.scale);
  const Text written = d.digits + u'e' + Text(scale.begin(), scale.end());
  const Runtime::Checked<double> x = Runtime::TextToNumber(written);
  if (!x) return std::nullopt;
  Text canonical = Runtime::TypedNumberText(Runtime::NumberToText(*x));
  // The printed value must be the very value pasted, not a neighbour of it.
  if (ValueOfNumberText(canonical) != d) return std::nullopt;
  return canonical;
}

// The digits after "&h", "&o" or "0x", as the engine would see them.
struct RadixDigits {
  size_t end = 0;      // just after the last digit
  Text digits;         // lower case, no leading zeros, "0" for zero
  uint64_t value = 0;
  bool valid = false;  // only digits of the base, at least one, and 32 bits at most
};

class Reader {
 public:
  explicit Reader(View text) : in_(text) {
    out_.reserve(text.size() + text.size() / 2 + 8);
    // A ")" that closes nothing opened here ends an argument list opened
    // before the text: the commas before it may separate its arguments.
    int depth = 0;
    for (size_t j = 0; j < in_.size(); ++j) {
      if (in_[j] == u'(') ++depth;
      else if (in_[j] == u')' && depth > 0) --depth;
      else if (in_[j] == u')') argumentsEnd_ = j + 1;
    }
  }

  Text Read() {
    while (i_ < in_.size()) {
      const char16_t c = in_[i_];
      if (IsLetter(c)) {
        ReadWord();
      } else if (c == u'&') {
        ReadRadixForm();
      } else if (StartsNumber(i_)) {
        ReadNumber();
      } else if (c == u'+' && IsSignPosition(i_) && (StartsNumber(Skip(i_ + 1)) || At(Skip(i_ + 1)) == u'&')) {
        i_ = Skip(i_ + 1);  // "+5" is 5, "+&hff" &hff: the notation has no sign for them
      } else if (c == u'.') {
        Leave(i_ + 1);  // "..5": what follows belongs to the point
      } else {
        if (c == u'(') ++depth_;
        if (c == u')' && depth_ > 0) --depth_;
        out_ += c;
        ++i_;
      }
    }
    return std::move(out_);
  }

 private:
  // The engine removes spaces before it reads anything.
  size_t Skip(size_t j) const {
    while (j < in_.size() && in_[j] == u' ') ++j;
    return j;
  }
  // Past the end, a character that none of the tests below looks for.
  char16_t At(size_t j) const { return j < in_.size() ? in_[j] : u'\0'; }

  bool StartsNumber(size_t j) const {
    return IsDigit(At(j)) || (At(j) == u'.' && IsDigit(At(Skip(j + 1))));
  }

  // Whether a comma at j may separate a function's arguments; where none
  // can, it is a thousands separator or a decimal comma.
  bool CommaSeparates(size_t j) const { return depth_ > 0 || j < argumentsEnd_; }

  // Whether the character at j would run into a number written just
  // before it: a letter, a digit, a point, a comma that is no separator.
  bool JoinsAt(size_t j) const {
    const char16_t c = At(j);
    return IsAlnum(c) || c == u'.' || (c == u',' && !CommaSeparates(j));
  }
  // The same for the character before j, spaces skipped.
  bool JoinsBefore(size_t j) const {
    while (j > 0 && in_[j - 1] == u' ') --j;
    return j > 0 && JoinsAt(j - 1);
  }

  // Whether an "e" stands before j, with or without a sign after it: a
  // digit written at j would make it an exponent.
  bool FollowsExponentLetter(size_t j) const {
    while (j > 0 && in_[j - 1] == u' ') --j;
    if (j > 0 && (in_[j - 1] == u'+' || in_[j - 1] == u'-'))
      for (--j; j > 0 && in_[j - 1] == u' ';) --j;
    return j > 0 && Lower(in_[j - 1]) == u'e';
  }

  // Where a "+" can only be a number's sign: at the start, after "(", and
  // after an argument's ",".
  bool IsSignPosition(size_t j) const {
    while (j > 0 && in_[j - 1] == u' ') --j;
    if (j == 0) return true;
    return in_[j - 1] == u'(' || (in_[j - 1] == u',' && CommaSeparates(j - 1));
  }

  // The text from `from` to `to` without spaces and in lower case, as the engine reads it.
  Text Squeezed(size_t from, size_t to) const {
    Text s;
    for (size_t j = from; j < to; ++j)
      if (in_[j] != u' ') s += Lower(in_[j]);
    return s;
  }

  void Copy(size_t from, size_t to) { out_.append(in_.substr(from, to - from)); }
  // Writes the token from i_ to `end` as `canonical`, or as it stands where
  // the engine reads it so already (case and spaces kept).
  void Write(size_t end, const Text& canonical) {
    if (Squeezed(i_, end) == canonical) Copy(i_, end);
    else out_ += canonical;
    i_ = end;
  }
  // Leaves the token from i_ to `end` as it is, with the letters, digits
  // and points run into it, none of which can then be read for certain.
  void Leave(size_t end) {
    Copy(i_, end);
    i_ = end;
    while (i_ < in_.size() && (IsAlnum(in_[i_]) || in_[i_] == u'.' || in_[i_] == u' ')) out_ += in_[i_++];
  }

  // A run of letters: a function, "pi", an operator word, or a word that
  // is no number. Digits right after it belong to it unless it ends in an
  // operator word, which the engine cuts out wherever it stands ("2mod007").
  void ReadWord() {
    char16_t tail[3] = {0, 0, 0};
    size_t j = i_, end = i_;
    for (; j < in_.size() && (IsLetter(in_[j]) || in_[j] == u' '); ++j) {
      if (in_[j] == u' ') continue;
      tail[0] = tail[1], tail[1] = tail[2], tail[2] = in_[j];
      end = j + 1;
    }
    Copy(i_, end);
    i_ = end;
    if (!StartsNumber(Skip(i_))) return;
    const View last3(tail, 3);
    const bool operatorWord = last3 == u"mod" || last3 == u"and" || last3 == u"eqv" || last3 == u"not" ||
                              last3.substr(1) == u"or";
    if (!operatorWord) Leave(i_);
  }

  RadixDigits ReadDigits(size_t from, int base) const {
    RadixDigits r;
    r.end = from;
    bool any = false, fits = true;
    for (size_t j = from; j < in_.size() && (IsAlnum(in_[j]) || in_[j] == u' '); ++j) {
      if (in_[j] == u' ') continue;
      r.end = j + 1;
      any = true;
      const int d = DigitValue(in_[j]);
      if (d >= base) {
        fits = false;
      } else if (fits && (d != 0 || !r.digits.empty())) {
        r.digits += Lower(in_[j]);
        r.value = r.value * base + d;
        if (r.value > 0xFFFFFFFFu) fits = false;
      }
    }
    r.valid = any && fits;
    if (r.digits.empty()) r.digits = u"0";
    return r;
  }

  // A form that cannot hold a digit e, whose letter the engine takes for an
  // exponent's ("&hfe" is never read), is written in decimal where its
  // value is positive (and so the same there), and where the digits would
  // not run into what stands before or after the token from i_ to end. A
  // sign after a final e ("0x1e+.5") leaves it: what follows was read as
  // standing after an exponent's letter; so does an e before it ("0e+&hee").
  std::optional<Text> HexText(const RadixDigits& r, size_t end) const {
    if (r.digits.find(u'e') == Text::npos) return u"&h" + r.digits;
    const char16_t next = At(Skip(end));
    if (r.value >= 0x80000000u || JoinsBefore(i_) || FollowsExponentLetter(i_) || JoinsAt(Skip(end)) ||
        next == u'+' || next == u'-')
      return std::nullopt;
    const std::string decimal = std::to_string(r.value);
    return Text(decimal.begin(), decimal.end());
  }

  // "&hff" and "&o17", also as the engine writes its results ("&hff&").
  void ReadRadixForm() {
    const size_t letter = Skip(i_ + 1);
    const char16_t form = Lower(At(letter));
    if (form != u'h' && form != u'o') {
      Leave(i_ + 1);
      return;
    }
    const RadixDigits r = ReadDigits(letter + 1, form == u'h' ? 16 : 8);
    size_t end = r.end;
    if (At(Skip(end)) == u'&') end = Skip(end) + 1;
    const char16_t next = At(Skip(end));
    std::optional<Text> canonical;
    if (r.valid && !JoinsAt(Skip(end)) && next != u'&')
      canonical = form == u'h' ? HexText(r, end) : std::optional<Text>(u"&o" + r.digits);
    if (canonical) Write(end, *canonical);
    else Leave(end);
  }

  void ReadNumber() {
    if (in_[i_] == u'0') {
      const size_t x = Skip(i_ + 1);
      if (Lower(At(x)) == u'x' && DigitValue(At(Skip(x + 1))) < 16) {
        ReadPrefixedHex(x + 1);
        return;
      }
    }
    // The run of digits and separators; a comma is one only outside
    // parentheses, where no argument list can claim it.
    Text run;
    size_t end = i_;
    for (size_t j = i_; j < in_.size(); ++j) {
      const char16_t c = in_[j];
      if (IsDigit(c) || c == u'.' || (c == u',' && !CommaSeparates(j))) {
        run += c;
        end = j + 1;
      } else if (c != u' ') {
        break;
      }
    }
    // An exponent: "e" or "E", a sign, digits.
    bool hasExponent = false, negative = false;
    Text exponent;
    const size_t e = Skip(end);
    if (Lower(At(e)) == u'e') {
      const size_t s = Skip(e + 1);
      negative = At(s) == u'-';
      const size_t d = At(s) == u'+' || negative ? Skip(s + 1) : s;
      if (IsDigit(At(d))) {
        hasExponent = true;
        for (size_t j = d; j < in_.size() && (IsDigit(in_[j]) || in_[j] == u' '); ++j)
          if (in_[j] != u' ') exponent += in_[j], end = j + 1;
      }
    }
    if (!hasExponent && Runtime::IsShortNumberText(run)) {  // most numbers: already as the engine writes them
      Copy(i_, end);
      i_ = end;
      return;
    }
    const std::optional<Mantissa> mantissa = ReadMantissa(run);
    // After an exponent nothing may run on that a second reading would
    // join to it ("1e5e5").
    const size_t after = Skip(end);
    const bool clean = !hasExponent || !JoinsAt(after);
    std::optional<Text> canonical;
    if (mantissa && clean && !(mantissa->grouped && hasExponent))
      canonical = CanonicalText(ValueOf(*mantissa, negative, exponent));
    if (canonical == u"0" && Lower(At(after)) == u'x') canonical.reset();  // "000x1F" is not 0x1F
    if (in_[i_] == u'.' && FollowsExponentLetter(i_)) canonical.reset();  // "1e-.5": no digit may follow the e
    if (canonical) Write(end, *canonical);
    else Leave(end);
  }

  // "0x1F", as C and most languages write a hexadecimal number. Only up to
  // 7FFFFFFF: above it the notation's form is negative, C's is not.
  void ReadPrefixedHex(size_t from) {
    const RadixDigits r = ReadDigits(from, 16);
    std::optional<Text> canonical;
    if (r.valid && r.value < 0x80000000u && !JoinsAt(Skip(r.end)) && At(Skip(r.end)) != u'&')
      canonical = HexText(r, r.end);
    if (canonical) Write(r.end, *canonical);
    else Leave(r.end);
  }

  View in_;
  Text out_;
  size_t i_ = 0;
  int depth_ = 0;             // parentheses open before i_
  size_t argumentsEnd_ = 0;   // just after the last ")" that closes nothing opened here
};

}  // namespace

std::u16string ReadOutsideText(std::u16string_view text) {
  if (!Module1::EvaluateExpression(text).empty()) return std::u16string(text);
  const Text retyped = Retype(text);
  return Reader(WithoutTrailingEquals(retyped)).Read();
}
