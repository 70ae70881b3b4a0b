// The built-in functions, through the engine's interface.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "builtin_functions.h"
#include "engine_limits.h"
#include "evaluate_expression.h"
#include "number_text.h"
#include "test_support.h"

TEST(BuiltInFunctions, TruncationAndRounding) {
  // fix cuts toward zero, while rfx rounds halves away from zero (-1.25 gives -1.3). A negative
  // count works on the digits left of the point (1234.5 with -2 gives 1200). abs given several
  // arguments uses the first.
  ExpectResults({
      {u"fix(2.756,2)", u"2.75"}, {u"fix(1234.5,-2)", u"1200"}, {u"fix(-2.7)", u"-2"},
      {u"fix(2.7,1e20)", u""},  // the count must fit 32 bits
      {u"fix(2.5,400)", u""},   // 10^400 is no finite number
      {u"rfx(1.25,1)", u"1.3"}, {u"rfx(-1.25,1)", u"-1.3"}, {u"rfx(2.5)", u"3"},
      {u"rfx(-2.5)", u"-3"}, {u"rfx(0)", u"0"}, {u"rfx(1234.5,-2)", u"1200"},
      {u"abs(-3)", u"3"}, {u"abs(1,2,3)", u"1"}, {u"frc(-2.5)", u"-0.5"}, {u"frc(3)", u"0"},
  });
}

TEST(BuiltInFunctions, Factorials) {
  // The argument is cut toward zero first, so 5.9 gives 120 and -0.5 becomes 0, giving 1. Up to
  // 17! every digit shows; from 18! the result is in E form. 171! is beyond a finite double, so
  // the result is empty.
  ExpectResults({
      {u"fac(0)", u"1"}, {u"fac(5)", u"120"}, {u"fac(5.9)", u"120"}, {u"fac(17)", u"355687428096000"},
      {u"fac(18)", u"6.402373705728E+15"}, {u"fac(24)", u"6.2044840173324E+23"},
      {u"fac(170)", u"7.25741561530814E+306"}, {u"fac(171)", u""}, {u"fac(-1)", u""},
      {u"fac(-0.5)", u"1"},  // cut toward zero first
      {u"fac(2147483647)", u""}, {u"fac(-2147483648)", u""}, {u"fac(1e20)", u""},
      {u"fac(3)^2", u"36"}, {u"fac(3)+1", u"7"},
  });
}

TEST(BuiltInFunctions, SignMinimumMaximum) {
  // With one argument, min and max compare it with 0: min(5) gives 0 and max(-5) gives 0. An empty
  // argument fails.
  ExpectResults({
      {u"sgn(-7)", u"-1"}, {u"sgn(0)", u"0"}, {u"sgn(3)", u"1"}, {u"sgn(&hff)", u"1"},
      {u"min(5)", u"0"}, {u"min(-5)", u"-5"}, {u"max(-5)", u"0"}, {u"max(4)", u"4"},
      {u"max(9,10)", u"10"}, {u"min(3,-1,2)", u"-1"}, {u"max(2,7,5)", u"7"},
      {u"max(1e20,2)", u"1E+20"}, {u"max(,1)", u""},
  });
}

TEST(BuiltInFunctions, Trigonometry) {
  // A second argument of 1 takes the angle in degrees, and 0 or none in radians: sin(30,0) is the
  // sine of 30 radians.
  ExpectResults({
      {u"sin(0)", u"0"}, {u"cos(0)", u"1"}, {u"sin(30,0)", u"-0.988031624092862"},
      {u"sin(180,1)", u"-1.02068239345139E-11"},  // 3.1415926536 is not pi
      {u"cos(60,1)", u"0.499999999997054"}, {u"tan(45,1)", u"1.0000000000051"},
      {u"atn(1)", u"0.785398163397448"}, {u"atn(1,0)", u"0.785398163397448"},
      {u"atn(1,1)", u"44.9999999998538"},  // degrees
  });
}

TEST(BuiltInFunctions, LogarithmsRootsShifts) {
  // In these cases, btm doubles per positive count and halves per negative one, cutting toward
  // zero (-5 with -1 gives -2). Both arguments are cut first (5.9, 1.9 acts as 5, 1), and a single
  // argument fails.
  ExpectResults({
      {u"log(8,2)", u"3"}, {u"log(1)", u"0"}, {u"log(0)", u""}, {u"log(-1)", u""},
      {u"log(8,1)", u""},  // base 1: infinite, rejected when read back
      {u"sqr(16)", u"4"}, {u"sqr(16,4)", u"2"}, {u"sqr(-1)", u""}, {u"sqr(16,0)", u""},
      {u"btm(5,1)", u"10"}, {u"btm(5,-1)", u"2"}, {u"btm(-5,-1)", u"-2"}, {u"btm(5)", u""},
      {u"btm(1,2000)", u""}, {u"btm(5.9,1.9)", u"10"},
  });
}

TEST(BuiltInFunctions, RandomNumbers) {
  EXPECT_EQ(Eval(u"rnd(5,5)"), u"5");
  for (int i = 0; i < 200; ++i) {
    const std::u16string r = Eval(u"rnd(2,3)");
    // The result text is read back as a number so its bounds can be checked. A draw that gave an
    // empty or unreadable text stops the loop.
    const auto v = Runtime::TextToNumber(r);
    ASSERT_TRUE(v.has_value()) << Show(r);
    EXPECT_GE(*v, 2);
    EXPECT_LE(*v, 3);
  }
  EXPECT_EQ(Eval(u"rnd(0)"), u"0");
}

TEST(BuiltInFunctions, VariablesThroughTheInterface) {
  const std::array<std::u16string, 5> vars = {u"-3", u"", u"1e20", u"2*3", u"(1)"};
  struct Case {
    std::u16string_view typed;
    int32_t count;
    bool emptyAsZero;
    std::u16string_view result;
  };
  const Case cases[] = {
      {u"var(0)", 5, false, u"-3"},
      {u"var(0)*2", 5, false, u"-6"},
      {u"var(2)", 5, false, u"1E+20"},
      {u"var(3)", 5, false, u"6"},      // typed notation, evaluated
      {u"var(4)", 5, false, u""},       // parentheses in a variable are not evaluated
      {u"var(1)", 5, false, u""},
      {u"var(1)", 5, true, u"0"},
      {u"var(0.9)", 5, false, u"-3"},   // the index is cut toward zero
      {u"var(-1)", 5, false, u""},
      {u"var(5)", 5, false, u""},
      {u"var(2)", 2, false, u""},       // beyond the count
      {u"var(0)", 0, true, u""},
      {u"var(0)", 99, false, u"-3"},    // a count past the array reads nothing outside it
      {u"var(5)", 99, false, u""},
  };
  for (const Case& c : cases) {
    // Variables are passed as the array, how many of its entries count, and whether an empty one
    // reads as 0.
    EXPECT_EQ(Module1::EvaluateExpression(c.typed, {vars, c.count, c.emptyAsZero}), c.result)
        << Show(c.typed) << " count " << c.count;
  }
  // Eval passes no variables, so every var index is outside the count and the result is empty.
  EXPECT_EQ(Eval(u"var(0)"), u"");  // the window offers no variables
}

namespace {

std::string ReadSourceFile(const std::string& path) {
  // Reads the file in binary from the source tree. A missing file fails the test here and yields
  // an empty text.
  std::ifstream in(std::string(PELMOR_SOURCE_DIR) + "/" + path, std::ios::binary);
  EXPECT_TRUE(in.good()) << path;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Converts unit by unit to char. It is used only on row names, for map keys, set entries and
// messages.
std::string Narrow(std::u16string_view name) { return std::string(name.begin(), name.end()); }

}  // namespace

// The notation reference lists every function with the argument counts its
// row takes ("fix(x)  fix(x,n)": 1 and 2; "min(a,b,...)": any), and fac's range.
TEST(BuiltInFunctions, TheNotationReferenceListsEveryRowWithItsArguments) {
  const std::string notation = ReadSourceFile("session/notation.txt");
  std::map<std::string, std::pair<int, int>> listed;  // fewest and most arguments shown; 0: any
  // `line` matches a line indented by two spaces that starts with a three-letter name and "(".
  // `form` matches each name(...) written on that line.
  const std::regex line(R"(\n  ([a-z]{3})\(.*)"), form(R"(([a-z]{3})\(([^)]*)\))");
  for (auto l = std::sregex_iterator(notation.begin(), notation.end(), line); l != std::sregex_iterator(); ++l) {
    const std::string text = (*l)[0];
    // Starting at {99, -1} means the first form found sets both the fewest and the most.
    std::pair<int, int> counts{99, -1};
    bool any = false;
    for (auto f = std::sregex_iterator(text.begin(), text.end(), form); f != std::sregex_iterator(); ++f) {
      // A line may show other functions' forms; only forms of the line's own name are counted.
      if ((*f)[1] != (*l)[1]) continue;
      const std::string arguments = (*f)[2];
      // The argument count is the commas plus one: "fix(x,n)" counts 2 and "fix(x)" counts 1.
      const int n = static_cast<int>(std::count(arguments.begin(), arguments.end(), ',')) + 1;
      counts.first = std::min(counts.first, n);
      counts.second = std::max(counts.second, n);
      any = any || arguments.find("...") != std::string::npos;
    }
    if (any) counts.second = 0;
    listed[(*l)[1]] = counts;
  }
  std::map<std::string, std::pair<int, int>> rows;
  // Comparing whole maps makes a row missing from the notation, a name listed without a row, or a
  // differing count all fail.
  for (const Module1::BuiltInFunction& f : Module1::BuiltInFunctions())
    rows[Narrow(f.name)] = {f.fewest, f.most};
  EXPECT_EQ(listed, rows);
  EXPECT_NE(notation.find("fac(n)             factorial, n from 0 to " +
                          std::to_string(Module1::kLargestFactorial) + "\n"),
            std::string::npos);
}

// tools/generators/fuzz_seeds.py writes a "name(" entry per row into the fuzzer's dictionary.
TEST(BuiltInFunctions, TheFuzzerDictionaryHasEveryRow) {
  const std::string dictionary = ReadSourceFile("fuzz/evaluate_expression.dict");
  std::set<std::string> entries;
  // Each entry is a quoted run of "\xHH\x00" pairs, one per little-endian UTF-16 unit, ending in
  // the "(" unit.
  const std::regex entry(R"(^"((?:\\x[0-9a-f]{2}\\x00)+)\\x28\\x00"$)");
  std::istringstream lines(dictionary);
  for (std::string l; std::getline(lines, l);) {
    std::smatch m;
    if (!std::regex_match(l, m, entry)) continue;
    std::string name;
    // Each unit takes eight characters of the capture; the two hex digits at offset 2 are its low
    // byte, which becomes the name's letter.
    for (size_t i = 0; i < m[1].str().size(); i += 8)
      name.push_back(static_cast<char>(std::stoi(m[1].str().substr(i + 2, 2), nullptr, 16)));
    entries.insert(name);
  }
  std::set<std::string> rows;
  for (const Module1::BuiltInFunction& f : Module1::BuiltInFunctions()) rows.insert(Narrow(f.name));
  // Set equality ignores a repeated dictionary entry but fails on any name missing or extra on
  // either side.
  EXPECT_EQ(entries, rows);
}

// A name is found only as the three lower-case letters of a row: the driver
// lower-cases the text first, and nothing else reaches a computation.
TEST(BuiltInFunctions, OnlyARowsNameFindsARow) {
  for (const Module1::BuiltInFunction& f : Module1::BuiltInFunctions())
    EXPECT_EQ(Module1::FindBuiltInFunction(f.name), &f) << Narrow(f.name);
  // Empty, too short, too long, upper- and mixed-case names, and names one letter off must all
  // find nothing.
  for (std::u16string_view other : {u"", u"ab", u"abcd", u"SIN", u"Sin", u"abc", u"si", u"sinh", u"bt"})
    EXPECT_EQ(Module1::FindBuiltInFunction(other), nullptr) << Show(other);
  // The same refusal seen through evaluation: "btn" differs from "btm" by one letter and gives the
  // empty result.
  ExpectResults({{u"abc(1)", u""}, {u"xyz(1,2)", u""}, {u"btn(5,1)", u""}, {u"btm(5,1)", u"10"}});
}
