// expression_generator.cpp - random expressions from the notation's pieces.
#include "expression_generator.h"

#include <cstdint>
#include <random>
#include <string_view>

#include "growth_shapes.h"

namespace Corpus {
namespace {

// Operands a person types correctly.
constexpr std::string_view kCleanOperands[] = {
    "0", "1", "2", "3", "4", "5", "7", "9", "10", "12", "16", "100", "255", "0.5", "0.1",
    "2.5", "3.5", "12.5", "1.5", "0.25", "0.0001", "1e20", "1.5e-7", "1e-5", "2147483647",
    "123456789012345", "pi", "50%", "pi%", "&hff", "&h7fffffff", "&hffffffff", "&o17", "&h10%",
};

// Operands: canonical numbers, ones the reader refuses, and every other form.
constexpr std::string_view kOperands[] = {
    "0", "1", "2", "3", "7", "10", "12", "100", "255", "0.5", "0.1", "2.5", "3.5", "12.5",
    "1.5", "0.0001", "1e20", "1.5e-7", "1E-5", "1e-5", "1e5", "1e400", "007", "1.50", ".5",
    "2147483647", "2147483648", "4294967296", "123456789012345", "1234567890123456",
    "pi", "PI", "50%", "pi%", "5%%", "&hff", "&HFF", "&h0", "&h7fffffff", "&hffffffff",
    "&h100000000", "&h0ff", "&hfe", "&h", "&o17", "&o0", "&o19", "&o017", "&h10%",
    "e", "x", "true", "-0", "1e", "2pi",
};

// Pick draws uniformly over entries, so a repeated entry is drawn more often. Forms without spaces
// such as "mod" and "and" sit next to the spaced ones.
constexpr std::string_view kInfix[] = {
    "+", "-", "*", "/", "\\", "^", " mod ", "mod", "MOD", ">", "<", "<>", "<=", ">=",
    " band ", " bor ", " bxor ", " beqv ", " and ", " or ", " xor ", " eqv ", "and", "or",
    "=", "+", "-", "*", "-", "+", "/", "^",
};

// Weighted toward arithmetic by repetition: "-" fills 8 of the 42 entries, while "<>" fills one.
constexpr std::string_view kCleanInfix[] = {
    "+", "-", "*", "/", "\\", "^", " mod ", ">", "<", "<>", "<=", ">=", " band ", " bor ",
    " bxor ", " beqv ", " and ", " or ", " xor ", " eqv ", "+", "-", "*", "-", "+", "/", "*",
    "+", "-", "*", "/", "^", "+", "-", "*", "/", "+", "-", "*", "-", "+", "-",
};

// "-" is listed twice, so it is drawn two times in seven.
constexpr std::string_view kPrefix[] = {"-", "-", "not ", "bnot ", "--", "not", "NOT "};
// "-" fills three of the five entries, so a clean prefix is a minus three times in five.
constexpr std::string_view kCleanPrefix[] = {"-", "-", "-", "not ", "bnot "};

// rnd is left out: its value depends on how many numbers were drawn before.
constexpr std::string_view kFunctions[] = {
    "fix", "rfx", "abs", "frc", "fac", "sgn", "sin", "cos", "tan", "atn", "var",
    "min", "max", "log", "sqr", "btm", "SIN", "Max", "abc", "ab", "x",
};
constexpr std::string_view kCleanFunctions[] = {
    "fix", "rfx", "abs", "frc", "fac", "sgn", "sin", "cos", "tan", "atn",
    "min", "max", "log", "sqr", "btm",
};

// Stray characters, control characters 0..22 (operator codes) among them.
constexpr char16_t kStray[] = {u'(', u')', u',', u' ', u'e', u'%', u'&', u'.', 0, 5, 6, 9, 12, 17, 21, 22, 23, u'=', u'#', 0xE9};

// All draws come from a single mt19937 stream. clean_ is set once per Make and read by every
// nested Operand and Expression call, so a whole expression is either clean or not.
class Generator {
 public:
  // A given seed gives the same list only while the draws stay the same: adding, removing or
  // reordering a Chance, Below or Pick call, or an entry in any list, changes every later
  // expression and so every recorded result after it.
  explicit Generator(uint32_t seed) : rng_(seed) {}

  // Two in three are typed correctly; the rest mix in every form the
  // reader refuses and are cut short or salted with stray characters.
  std::u16string Make() {
    // Below(3) is 0 one time in three, so two expressions in three are clean.
    clean_ = Below(3) != 0;
    std::u16string text = Ascii(Expression(0));
    if (clean_) return text;
    // An unclean text is cut, 12% of the time, to a length from 0 up to its full size; the empty
    // text can result.
    if (Chance(12)) text.resize(Below(static_cast<uint32_t>(text.size()) + 1));  // typed so far
    if (Chance(10)) {
      const size_t at = Below(static_cast<uint32_t>(text.size()) + 1);
      // The position may equal the size, which appends the stray character at the end.
      text.insert(at, 1, kStray[Below(std::size(kStray))]);
    }
    return text;
  }

 private:
  template <size_t N>
  std::string_view Pick(const std::string_view (&items)[N]) {
    return items[Below(N)];
  }
  // A value from 0 to n - 1; n == 0 yields 0 instead of dividing by zero.
  uint32_t Below(uint32_t n) { return n == 0 ? 0 : static_cast<uint32_t>(rng_() % n); }
  bool Chance(uint32_t percent) { return Below(100) < percent; }

  static std::u16string Ascii(const std::string& s) { return std::u16string(s.begin(), s.end()); }

  std::string Operand(int depth) {
    std::string text;
    if (Chance(15)) text += clean_ ? Pick(kCleanPrefix) : Pick(kPrefix);
    // Groups appear only below depth 4, 30% of the time at the top and 18% deeper, which bounds
    // the recursion.
    if (depth < 4 && Chance(depth == 0 ? 30 : 18)) {
      // 55% of groups get a function name; the rest are bare parentheses.
      if (Chance(55)) text += clean_ ? Pick(kCleanFunctions) : Pick(kFunctions);
      text += '(';
      // Usually 1 or 2 arguments; when Chance(30) holds, Below(4) gives 1 to 4.
      const uint32_t arguments = 1 + Below(Chance(30) ? 4 : 2);
      for (uint32_t i = 0; i < arguments; ++i) {
        if (i > 0) text += ',';
        // In an unclean text, 4% of arguments are left empty, as in "max(,2)".
        if (clean_ || !Chance(4)) text += Expression(depth + 1);
      }
      if (!clean_ && Chance(5)) text += ',';
      text += ')';
      // A power, drawn 15% of the time, follows only a closed group; 20% of these get a minus sign
      // before the exponent.
      if (Chance(15)) {
        text += '^';
        if (Chance(20)) text += '-';
        text += clean_ ? Pick(kCleanOperands) : Pick(kOperands);
      }
    } else {
      text += clean_ ? Pick(kCleanOperands) : Pick(kOperands);
    }
    return text;
  }

  std::string Expression(int depth) {
    std::string text = Operand(depth);
    // 0 to 6 infix operators at the top level and 0 to 3 when nested.
    const uint32_t operators = Below(depth == 0 ? 7 : 4);
    for (uint32_t i = 0; i < operators; ++i) {
      text += clean_ ? Pick(kCleanInfix) : Pick(kInfix);
      text += Operand(depth);
    }
    // When spacing is drawn, a space follows each character 20% of the time, even inside a number:
    // "12" can become "1 2".
    if (!clean_ && Chance(8)) {
      // Spaces where a person might put them.
      std::string spaced;
      for (char c : text) {
        spaced += c;
        if (Chance(20)) spaced += ' ';
      }
      text = spaced;
    }
    return text;
  }

  std::mt19937 rng_;
  bool clean_ = true;
};

}  // namespace

std::vector<std::u16string> GenerateDifferentialExpressions(
    const std::vector<std::u16string>& typicalCorpus, size_t randomCount) {
  std::vector<std::u16string> expressions;
  // A fixed seed, so the expression list is the same in every build.
  Generator generator(20240531);
  for (size_t i = 0; i < randomCount; ++i) expressions.push_back(generator.Make());
  // Every prefix of each line, from the empty text to the whole line: a line of n characters adds
  // n + 1 expressions.
  for (const std::u16string& line : typicalCorpus)
    for (size_t n = 0; n <= line.size(); ++n) expressions.push_back(line.substr(0, n));
  for (const GrowthShape& shape : GrowthShapes())
    for (size_t length : {16u, 17u, 40u, 97u, 300u, 1000u})
      expressions.push_back(MakeGrowthInput(shape.name, length));
  return expressions;
}

}  // namespace Corpus
