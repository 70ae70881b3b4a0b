// builtin_functions.cpp - fix, rfx, abs, frc, fac, rnd, sgn, sin, cos, tan,
// atn, var, min, max, log, sqr and btm.
//
// Each reads its arguments' value texts with the conversion it names and
// writes its value with NumberToText, or hands back a text unchanged (min,
// max, fac, var). The degree forms use the constant 3.1415926536, not a more
// precise pi, so sin(180,1) is about -1.02E-11: results depend on it.
#include "builtin_functions.h"

#include "expression_encoding.h"
#include "factorial_table.h"
#include "failure_trace.h"
#include "flat_evaluator.h"
#include "integer_conversion.h"
#include "math_ops.h"
#include "number_text.h"

namespace Module1 {
namespace {

using Runtime::Checked;

constexpr double kPi = 3.1415926536;

bool SetNumber(EvaluatorState& s, Checked<double> value) {
  if (!value) return false;
  Runtime::NumberToTextIn(*value, s.currentText);
  return true;
}

const std::u16string& Argument(const EvaluatorState& s, int index) {
  return s.arguments[static_cast<size_t>(index)];
}

// A nonzero second argument asks for degrees.
bool InDegrees(const EvaluatorState& s) {
  return s.argumentCount >= 2 && Runtime::LeadingNumber(Argument(s, 1)) != 0;
}

// The helpers serve both instantiations of ApplyBuiltInFunction; "inline"
// keeps them inlined into the one every keystroke uses.
inline bool Trigonometric(EvaluatorState& s, double x, double (*function)(double)) {
  const double radians = InDegrees(s) ? x / 180 * kPi : x;
  return SetNumber(s, function(radians));
}

// min and max: with one argument the comparison is with 0; otherwise the
// first of the extreme values, handed back as its own text.
inline bool Extreme(EvaluatorState& s, double x, bool wantMax) {
  if (s.argumentCount == 1) {
    if (wantMax ? x < 0 : x > 0) s.currentText = u"0";
    return true;  // currentText already holds the first argument's text
  }
  int best = 0;
  double bestValue = x;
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

// var(i): the caller's variable i, written in the typed notation. Its text
// is encoded like an expression (parentheses are not evaluated) and must
// evaluate; an empty one is 0 only when the caller asks for that.
bool Variable(EvaluatorState& s, const Variables& variables) {
  const Checked<int32_t> i = Runtime::TruncateToInt32(Runtime::LeadingNumber(Argument(s, 0)));
  // The count is the caller's promise; the span's size keeps a wrong count from
  // reading past the array.
  if (!i || *i < 0 || *i >= variables.count || static_cast<size_t>(*i) >= variables.texts.size())
    return false;
  const std::u16string& text = variables.texts[static_cast<size_t>(*i)];
  if (text.empty()) {
    if (!variables.emptyAsZero) return false;
    s.currentText = u"0";
    return true;
  }
  EncodeAndNormalizeInto(text, s.currentText);
  EvaluateFlat(s);
  return s.succeeded;
}

}  // namespace

template <double (*RandomFraction)()>
bool ApplyBuiltInFunction(EvaluatorState& s, std::u16string_view name,
                          const Variables& variables) {
  using Runtime::Power;
  using Runtime::Truncate;
  using Runtime::TruncateToInt32;

  const uint64_t key = NameKey(name);
  // Functions that do not read x as a number come first: a text such as
  // "&hff&" reads, but var's index and sgn's sign use LeadingNumber.
  if (key == NameKey(u"sgn")) {
    const double v = Runtime::LeadingNumber(Argument(s, 0));
    s.currentText = v == 0 ? u"0" : (v < 0 ? u"-1" : u"1");
    return true;
  }
  if (key == NameKey(u"var")) return Variable(s, variables);

  if (!IsFunctionName(name)) return false;

  // rnd draws its number before anything is read.
  const double r = key == NameKey(u"rnd") ? RandomFraction() : 0.0;
  const Checked<double> first = Runtime::TextToNumber(Argument(s, 0));
  if (!first) return false;
  const double x = *first;
  Checked<double> second;
  auto s2 = [&]() -> Checked<double> { return Runtime::TextToNumber(Argument(s, 1)); };
  const bool two = s.argumentCount >= 2;

  if (key == NameKey(u"fix") || key == NameKey(u"rfx")) {
    int32_t k = 0;
    if (two) {
      second = s2();
      if (!second) return false;
      const Checked<int32_t> digits = TruncateToInt32(*second);
      if (!digits) return false;
      k = *digits;
    }
    if (key == NameKey(u"fix") && !two) return SetNumber(s, Truncate(x));
    const Checked<double> p = Power(10, k);
    if (!p) return false;
    if (key == NameKey(u"fix")) return SetNumber(s, Truncate(x * *p) / *p);
    return SetNumber(s, (x > 0 ? Truncate(x * *p + 0.5) : Truncate(x * *p - 0.5)) / *p);
  }
  if (key == NameKey(u"abs")) return SetNumber(s, x < 0 ? -x : x);
  if (key == NameKey(u"frc")) return SetNumber(s, x - Truncate(x));
  if (key == NameKey(u"fac")) {
    const Checked<int32_t> n = TruncateToInt32(x);
    if (!n) return false;
    s.currentText = FactorialText(*n);
    return true;
  }
  if (key == NameKey(u"rnd")) {
    if (s.argumentCount == 2) {
      second = s2();
      if (!second) return false;
      return SetNumber(s, x + (*second - x) * r);
    }
    return SetNumber(s, x * r);
  }
  if (key == NameKey(u"sin")) return Trigonometric(s, x, Runtime::Sine);
  if (key == NameKey(u"cos")) return Trigonometric(s, x, Runtime::Cosine);
  if (key == NameKey(u"tan")) return Trigonometric(s, x, Runtime::Tangent);
  if (key == NameKey(u"atn")) {
    // With a nonzero second argument the angle comes back in degrees.
    const double angle = Runtime::Arctangent(x);
    return SetNumber(s, InDegrees(s) ? angle / kPi * 180 : angle);
  }
  if (key == NameKey(u"min")) return Extreme(s, x, false);
  if (key == NameKey(u"max")) return Extreme(s, x, true);
  if (key == NameKey(u"log")) {
    const Checked<double> lx = Runtime::NaturalLog(x);
    if (!lx) return false;
    if (!two) return SetNumber(s, lx);
    second = s2();
    if (!second) return false;
    const Checked<double> ls = Runtime::NaturalLog(*second);
    if (!ls) return false;
    return SetNumber(s, *lx / *ls);
  }
  if (key == NameKey(u"sqr")) {
    if (!two) return SetNumber(s, Runtime::SquareRoot(x));
    second = s2();
    if (!second) return false;
    return SetNumber(s, Power(x, 1 / *second));
  }
  // btm: the whole part of x shifted by Truncate(s) bit positions.
  if (!two) return false;
  second = s2();
  if (!second) return false;
  const Checked<double> factor = Power(2, Truncate(*second));
  if (!factor) return false;
  return SetNumber(s, Truncate(Truncate(x) * *factor));
}

template bool ApplyBuiltInFunction<NoTrace::RandomFraction>(EvaluatorState&, std::u16string_view,
                                                           const Variables&);
template bool ApplyBuiltInFunction<ExplainTrace::RandomFraction>(EvaluatorState&,
                                                                std::u16string_view,
                                                                const Variables&);

}  // namespace Module1
