// builtin_functions.cpp - the table of functions: what each computes, and why it fails.
//
// Each function reads its arguments' value texts with the conversion its row
// names and writes its value with NumberToText, hands back a text unchanged
// (min, max, fac) or a fixed one (sgn), or evaluates the caller's variable
// (var). The degree forms convert with kPi.
#include "builtin_functions.h"

#include <array>
#include <cmath>
#include <string>

#include "engine_limits.h"
#include "expression_encoding.h"
#include "factorial_table.h"
#include "failure_diagnosis.h"
#include "failure_trace.h"
#include "flat_evaluator.h"
#include "integer_conversion.h"
#include "math_ops.h"
#include "number_text.h"

namespace Module1 {
namespace {

using Runtime::Checked;
using Runtime::Power;
using Runtime::Truncate;
using Runtime::TruncateToInt32;

bool SetNumber(EvaluatorState& s, Checked<double> value) {
  if (!value) return false;
  Runtime::NumberToTextIn(*value, s.currentText);
  return true;
}

const std::u16string& Argument(const EvaluatorState& s, int index) {
  return s.arguments[static_cast<size_t>(index)];
}

bool HasSecond(const EvaluatorState& s) { return s.argumentCount >= 2; }

Checked<double> Second(const EvaluatorState& s) { return Runtime::TextToNumber(Argument(s, 1)); }

// A nonzero second argument asks for degrees.
bool InDegrees(const EvaluatorState& s) {
  return HasSecond(s) && Runtime::LeadingNumber(Argument(s, 1)) != 0;
}

std::u16string Decimal(int64_t n) {
  const std::string digits = std::to_string(n);
  return std::u16string(digits.begin(), digits.end());
}

// The name and what it was called with, as a message starts: "log(-1): log takes ...".
std::u16string Who(const FunctionFailure& f) { return u": " + std::u16string(f.name); }

Finding CannotBeComputed(const FunctionFailure&) {
  return {FailureKind::NotANumber, {}, u" cannot be computed", {}};
}

Finding TooLarge(const FunctionFailure&) { return {FailureKind::TooLarge, {}, u" is too large", {}}; }

// fix and rfx: k decimals from the second argument, 0 without one.
bool Decimals(const EvaluatorState& s, int32_t& k) {
  k = 0;
  if (!HasSecond(s)) return true;
  const Checked<double> second = Second(s);
  if (!second) return false;
  const Checked<int32_t> digits = TruncateToInt32(*second);
  if (!digits) return false;
  k = *digits;
  return true;
}

bool Fix(const FunctionCall& c) {
  if (!HasSecond(c.state)) return SetNumber(c.state, Truncate(c.x));
  int32_t k = 0;
  if (!Decimals(c.state, k)) return false;
  const Checked<double> p = Power(10, k);
  if (!p) return false;
  return SetNumber(c.state, Truncate(c.x * *p) / *p);
}

// Half away from zero, to k decimals.
bool RoundFixed(const FunctionCall& c) {
  int32_t k = 0;
  if (!Decimals(c.state, k)) return false;
  const Checked<double> p = Power(10, k);
  if (!p) return false;
  const double x = c.x;
  return SetNumber(c.state, (x > 0 ? Truncate(x * *p + 0.5) : Truncate(x * *p - 0.5)) / *p);
}

Finding DiagnoseDecimals(const FunctionFailure& f) {
  if (f.arguments.size() >= 2) {
    const Checked<double> second = Runtime::TextToNumber(f.arguments[1]);
    if (second && !TruncateToInt32(*second))
      return {FailureKind::BeyondThirtyTwoBits, {},
              Who(f) + u": the number of decimals is beyond 32 bits", {}};
  }
  return TooLarge(f);
}

bool Absolute(const FunctionCall& c) { return SetNumber(c.state, c.x < 0 ? -c.x : c.x); }

bool Fraction(const FunctionCall& c) { return SetNumber(c.state, c.x - Truncate(c.x)); }

// An n outside 0 to 170 gives the empty text, which fails where it is used.
bool Factorial(const FunctionCall& c) {
  const Checked<int32_t> n = TruncateToInt32(c.x);
  if (!n) return false;
  c.state.currentText = FactorialText(*n);
  return true;
}

Finding DiagnoseFactorial(const FunctionFailure&) { return FactorialOutOfRange(); }

// With exactly two arguments a number from x towards the second, else from 0 towards x.
bool Random(const FunctionCall& c) {
  if (c.state.argumentCount == 2) {
    const Checked<double> second = Second(c.state);
    if (!second) return false;
    return SetNumber(c.state, c.x + (*second - c.x) * c.random);
  }
  return SetNumber(c.state, c.x * c.random);
}

// The sign reads LeadingNumber, not TextToNumber.
bool Sign(const FunctionCall& c) {
  const double v = Runtime::LeadingNumber(Argument(c.state, 0));
  c.state.currentText = v == 0 ? u"0" : (v < 0 ? u"-1" : u"1");
  return true;
}

bool Trigonometric(const FunctionCall& c, double (*function)(double)) {
  const double radians = InDegrees(c.state) ? c.x / 180 * kPi : c.x;
  return SetNumber(c.state, function(radians));
}

bool Sine(const FunctionCall& c) { return Trigonometric(c, Runtime::Sine); }
bool Cosine(const FunctionCall& c) { return Trigonometric(c, Runtime::Cosine); }
bool Tangent(const FunctionCall& c) { return Trigonometric(c, Runtime::Tangent); }

// With a nonzero second argument the angle comes back in degrees.
bool Arctangent(const FunctionCall& c) {
  const double angle = Runtime::Arctangent(c.x);
  return SetNumber(c.state, InDegrees(c.state) ? angle / kPi * 180 : angle);
}

// var(i): the caller's variable i, written in the typed notation. Its text
// is encoded like an expression (parentheses are not evaluated) and must
// evaluate; an empty one is 0 only when the caller asks for that. The index
// reads LeadingNumber, not TextToNumber.
bool Variable(const FunctionCall& c) {
  EvaluatorState& s = c.state;
  const Variables& v = c.variables;
  const Checked<int32_t> i = TruncateToInt32(Runtime::LeadingNumber(Argument(s, 0)));
  if (!i || *i < 0 || *i >= v.count || static_cast<size_t>(*i) >= v.texts.size()) return false;
  const std::u16string& text = v.texts[static_cast<size_t>(*i)];
  if (text.empty()) {
    if (!v.emptyAsZero) return false;
    s.currentText = u"0";
    return true;
  }
  EncodeAndNormalizeInto(text, s.currentText);
  EvaluateFlat(s);
  return s.succeeded;
}

Finding DiagnoseVariable(const FunctionFailure& f) {
  const Variables& v = f.variables;
  if (v.count <= 0) return {FailureKind::OutOfDomain, {}, u": there are no variables here", {}};
  const Checked<int32_t> i = TruncateToInt32(Runtime::LeadingNumber(f.arguments[0]));
  if (!i || *i < 0 || *i >= v.count || static_cast<size_t>(*i) >= v.texts.size())
    return {FailureKind::OutOfDomain, {},
            Who(f) + u" takes a variable number from 0 to " + Decimal(v.count - 1), {}};
  const std::u16string number = Decimal(*i);
  if (v.texts[static_cast<size_t>(*i)].empty() && !v.emptyAsZero)
    return {FailureKind::OutOfDomain, {}, u": variable " + number + u" is empty", {}};
  return {FailureKind::NotANumber, {}, u": variable " + number + u" does not evaluate", {}};
}

// min and max: with one argument the comparison is with 0; otherwise the
// first of the extreme values, handed back as its own text.
bool Extreme(const FunctionCall& c, bool wantMax) {
  EvaluatorState& s = c.state;
  if (s.argumentCount == 1) {
    if (wantMax ? c.x < 0 : c.x > 0) s.currentText = u"0";
    return true;  // currentText already holds the first argument's text
  }
  int best = 0;
  double bestValue = c.x;
  for (int i = 1; i < s.argumentCount; ++i) {
    const Checked<double> v = Runtime::TextToNumber(Argument(s, i));
    if (!v) return false;
    if (wantMax ? *v > bestValue : *v < bestValue) {
      best = i;
      bestValue = *v;
    }
  }
  s.currentText = Argument(s, best);
  return true;
}

bool Minimum(const FunctionCall& c) { return Extreme(c, false); }
bool Maximum(const FunctionCall& c) { return Extreme(c, true); }

// Natural, or to the base of the second argument.
bool Logarithm(const FunctionCall& c) {
  const Checked<double> lx = Runtime::NaturalLog(c.x);
  if (!lx) return false;
  if (!HasSecond(c.state)) return SetNumber(c.state, lx);
  const Checked<double> second = Second(c.state);
  if (!second) return false;
  const Checked<double> ls = Runtime::NaturalLog(*second);
  if (!ls) return false;
  return SetNumber(c.state, *lx / *ls);
}

Finding DiagnoseLogarithm(const FunctionFailure& f) {
  if (!(f.x > 0)) return {FailureKind::OutOfDomain, {}, Who(f) + u" takes a number above 0", {}};
  return {FailureKind::OutOfDomain, {}, Who(f) + u" takes a base above 0", {}};
}

// The square root, or the root of the second argument's degree.
bool Root(const FunctionCall& c) {
  if (!HasSecond(c.state)) return SetNumber(c.state, Runtime::SquareRoot(c.x));
  const Checked<double> second = Second(c.state);
  if (!second) return false;
  return SetNumber(c.state, Power(c.x, 1 / *second));
}

Finding DiagnoseRoot(const FunctionFailure& f) {
  if (f.arguments.size() < 2)
    return {FailureKind::OutOfDomain, {}, Who(f) + u" takes a number of at least 0", {}};
  const Checked<double> degree = Runtime::TextToNumber(f.arguments[1]);
  if (degree && std::isnan(std::pow(f.x, 1 / *degree)))
    return {FailureKind::NotReal, {}, u" is not a real number", {}};
  return TooLarge(f);
}

// The whole part of x shifted by the whole part of the second argument's
// bit positions (left for positive), cut toward zero.
bool BitShift(const FunctionCall& c) {
  const Checked<double> second = Second(c.state);
  if (!second) return false;
  const Checked<double> factor = Power(2, Truncate(*second));
  if (!factor) return false;
  return SetNumber(c.state, Truncate(Truncate(c.x) * *factor));
}

// The rows, in the order the notation lists the names. Names are distinct,
// so the order changes no result.
constexpr BuiltInFunction kFunctions[] = {
    // name  fewest most readsNumber drawsRandom compute diagnose
    {u"fix", 1, 2, true, false, Fix, DiagnoseDecimals},
    {u"rfx", 1, 2, true, false, RoundFixed, DiagnoseDecimals},
    {u"abs", 1, 1, true, false, Absolute, CannotBeComputed},
    {u"frc", 1, 1, true, false, Fraction, CannotBeComputed},
    {u"fac", 1, 1, true, false, Factorial, DiagnoseFactorial},
    {u"rnd", 1, 2, true, true, Random, CannotBeComputed},
    {u"sgn", 1, 1, false, false, Sign, CannotBeComputed},
    {u"sin", 1, 2, true, false, Sine, CannotBeComputed},
    {u"cos", 1, 2, true, false, Cosine, CannotBeComputed},
    {u"tan", 1, 2, true, false, Tangent, CannotBeComputed},
    {u"atn", 1, 2, true, false, Arctangent, CannotBeComputed},
    {u"var", 1, 1, false, false, Variable, DiagnoseVariable},
    {u"min", 1, 0, true, false, Minimum, CannotBeComputed},
    {u"max", 1, 0, true, false, Maximum, CannotBeComputed},
    {u"log", 1, 2, true, false, Logarithm, DiagnoseLogarithm},
    {u"sqr", 1, 2, true, false, Root, DiagnoseRoot},
    {u"btm", 2, 2, true, false, BitShift, TooLarge},
};

// A three-letter name as one number, so that finding a row is one comparison
// per row.
constexpr uint64_t NameKey(std::u16string_view name) {
  return name.size() != 3 ? 0
                          : uint64_t{name[0]} << 32 | uint64_t{name[1]} << 16 | uint64_t{name[2]};
}

constexpr auto kKeys = [] {
  std::array<uint64_t, std::size(kFunctions)> keys{};
  for (size_t i = 0; i < keys.size(); ++i) keys[i] = NameKey(kFunctions[i].name);
  return keys;
}();

constexpr bool NamesAreThreeDistinctLowerCaseLetters() {
  for (size_t i = 0; i < std::size(kFunctions); ++i) {
    const std::u16string_view name = kFunctions[i].name;
    if (name.size() != 3) return false;
    for (char16_t c : name)
      if (c < u'a' || c > u'z') return false;
    for (size_t j = 0; j < i; ++j)
      if (kKeys[j] == kKeys[i]) return false;
  }
  return true;
}
static_assert(NamesAreThreeDistinctLowerCaseLetters());

}  // namespace

std::span<const BuiltInFunction> BuiltInFunctions() { return kFunctions; }

const BuiltInFunction* FindBuiltInFunction(std::u16string_view name) {
  const uint64_t key = NameKey(name);
  if (key == 0) return nullptr;
  for (size_t i = 0; i < kKeys.size(); ++i)
    if (kKeys[i] == key) return &kFunctions[i];
  return nullptr;
}

template <double (*RandomFraction)()>
bool ApplyBuiltInFunction(EvaluatorState& s, std::u16string_view name, const Variables& variables) {
  const BuiltInFunction* f = FindBuiltInFunction(name);
  if (f == nullptr || s.argumentCount < f->fewest) return false;
  // rnd draws its number before anything is read.
  const double random = f->drawsRandom ? RandomFraction() : 0.0;
  double x = 0;
  if (f->readsNumber) {
    const Checked<double> first = Runtime::TextToNumber(Argument(s, 0));
    if (!first) return false;
    x = *first;
  }
  return f->compute(FunctionCall{s, x, random, variables});
}

template bool ApplyBuiltInFunction<NoTrace::RandomFraction>(EvaluatorState&, std::u16string_view,
                                                           const Variables&);
template bool ApplyBuiltInFunction<ExplainTrace::RandomFraction>(EvaluatorState&,
                                                                std::u16string_view,
                                                                const Variables&);

bool IsLogarithmToTheBaseOne(std::u16string_view name, std::span<const std::u16string> arguments) {
  if (name != u"log" || arguments.size() < 2) return false;
  const Checked<double> base = Runtime::TextToNumber(arguments[1]);
  return base && *base == 1;
}

Finding LogarithmToTheBaseOne() {
  return {FailureKind::OutOfDomain, {}, u": log takes a base other than 1", {}};
}

Finding FactorialOutOfRange() {
  return {FailureKind::OutOfDomain, {},
          u": fac takes a whole number from 0 to " + Decimal(kLargestFactorial), {}};
}

}  // namespace Module1
