// failure_diagnosis.cpp - naming the cause of one failed step.
//
// Every routine here reruns the conversions of the step that failed on the
// same texts, to see which of them gave up; none decides anything that the
// evaluation itself does not.
#include "failure_diagnosis.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "builtin_functions.h"
#include "engine_limits.h"
#include "integer_conversion.h"
#include "math_ops.h"
#include "number_text.h"
#include "operator_code.h"

namespace Module1 {
namespace {

using Runtime::Checked;

// Widens each char to one UTF-16 unit, unit for unit; here it only receives the decimal digits and
// sign that std::to_string writes.
std::u16string Ascii(std::string_view text) { return std::u16string(text.begin(), text.end()); }

std::u16string Decimal(int64_t n) { return Ascii(std::to_string(n)); }

// The caller builds the message as before + quoted text + after; `fix`, when not empty, is the
// text to offer in place of the quoted one.
Finding Make(FailureKind kind, std::u16string before, std::u16string after,
             std::u16string fix = {}) {
  return {kind, std::move(before), std::move(after), std::move(fix)};
}

// The number text of a value as it is typed: lower case, no "+" after "e".
std::u16string TypedNumber(double value) {
  // Formats the value as a number text, then turns that text into its typed form.
  return Runtime::TypedNumberText(Runtime::NumberToText(value));
}

// Working text back to the characters a number is written with.
std::u16string Plain(std::u16string_view operand) {
  // Working text holds Minus and ExpMinus codes instead of characters; for example the working
  // form of 1, ExpMinus, 5 comes back as "1e-5".
  std::u16string plain;
  for (char16_t c : operand) {
    if (c == Minus) {
      plain.push_back(u'-');
    } else if (c == ExpMinus) {
      plain += u"e-";
    } else {
      plain.push_back(c);
    }
  }
  return plain;
}

bool IsDigitOf(char16_t c, int base) {
  // Letters count only in lower case and only for base 16, so '8' is no octal digit and 'F' is no
  // hexadecimal one.
  if (c >= u'0' && c <= u'9') return c - u'0' < base;
  return base == 16 && c >= u'a' && c <= u'f';
}

// The shape of a decimal number, whatever its size: [-]digits[.digits][e[-]digits].
bool HasNumberShape(std::u16string_view t) {
  // The fraction and the exponent each need at least one digit: "1." and "1e" fail, "-0.5e-3"
  // passes. A sign is allowed only at the front and after "e".
  size_t i = 0;
  auto digits = [&] {
    const size_t start = i;
    while (i < t.size() && t[i] >= u'0' && t[i] <= u'9') ++i;
    return i > start;
  };
  if (i < t.size() && t[i] == u'-') ++i;
  if (!digits()) return false;
  if (i < t.size() && t[i] == u'.') {
    ++i;
    if (!digits()) return false;
  }
  if (i < t.size() && t[i] == u'e') {
    ++i;
    if (i < t.size() && t[i] == u'-') ++i;
    if (!digits()) return false;
  }
  return i == t.size();
}

Finding DiagnoseRadix(std::u16string_view plain, std::u16string_view suffix) {
  // The caller passes only texts starting with "&h" or "&o", so plain[1] and substr(2) are in
  // range.
  const bool hex = plain[1] == u'h';
  const int base = hex ? 16 : 8;
  const std::u16string_view digits = plain.substr(2);
  // A bare prefix such as "&h" has no digits and counts as invalid.
  bool valid = !digits.empty();
  bool hasE = false;
  for (char16_t c : digits) {
    valid = valid && IsDigitOf(c, base);
    hasE = hasE || c == u'e';
  }
  const std::u16string_view form = hex ? u"a hexadecimal" : u"an octal";
  if (!valid) return Make(FailureKind::NotANumber, {}, u" is not " + std::u16string(form) + u" number");
  // This is only reached when every digit is valid, and 'e' is never an octal digit, so only a
  // hexadecimal text gets here.
  if (hasE)
    return Make(FailureKind::NotANumber, {},
                u" cannot be read: the calculator takes the digit e of a hexadecimal number "
                u"for an exponent");
  // Leading zeros are dropped, but one digit is always kept: "&h00ff" gives "ff", and "&h000"
  // gives "0".
  size_t first = 0;
  while (first + 1 < digits.size() && digits[first] == u'0') ++first;
  const std::u16string_view core = digits.substr(first);
  // Either there are too many digits, or an octal text at its longest starts with a digit above
  // the largest one allowed there.
  if (core.size() > (hex ? kMostHexDigits : kMostOctalDigits) ||
      (!hex && core.size() == kMostOctalDigits && core[0] > kLargestFirstOfElevenOctalDigits))
    return Make(FailureKind::BeyondThirtyTwoBits, {}, u" is beyond 32 bits");
  // The digits are valid and in range, so the fix is the prefix, the digits without leading zeros
  // and any "%": "&h00ff%" gives "&hff%".
  std::u16string fix = std::u16string(plain.substr(0, 2)) + std::u16string(core);
  fix += suffix;
  return Make(FailureKind::NotCanonical, {},
              u" is not a number as the calculator writes it: write " + fix, fix);
}

// Operator words that only count in lower case.
bool HoldsOperatorWordInOtherCase(std::u16string_view operand) {
  // A case-sensitive search for the lower-case words anywhere in the operand, so any occurrence
  // inside a longer run also matches.
  static constexpr std::u16string_view kWords[] = {u"mod", u"and", u"or", u"not", u"eqv"};
  for (std::u16string_view word : kWords)
    if (operand.find(word) != std::u16string_view::npos) return true;
  return false;
}

// The canonical typed form of a number text, when it reads at all.
std::optional<std::u16string> AsTyped(std::u16string_view text) {
  // Empty text and a leading "+" are rejected before conversion. Any other text that reads comes
  // back in the typed form of its value, which may differ from the input.
  if (text.empty() || text.front() == u'+') return std::nullopt;
  const Checked<double> value = Runtime::TextToNumber(text);
  if (!value) return std::nullopt;
  return TypedNumber(*value);
}

bool AllDigits(std::u16string_view t) {
  // The empty text is not all digits.
  return !t.empty() && std::all_of(t.begin(), t.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; });
}

// "1,000,000" and "12,345.6" group thousands; "1,5" and "0,25" have a
// decimal comma. Anything else with a comma ("1,50,0") is left alone.
std::optional<std::u16string> CommaNumber(std::u16string_view plain) {
  // For "1,000,000" the head "1" is at most three digits and the groups "000" and "000" are three
  // digits each, so the joined text is "1000000". For "1,5" the group "5" breaks the grouping, and
  // the single comma becomes a point: "1.5".
  const size_t first = plain.find(u',');
  if (first == std::u16string_view::npos) return std::nullopt;
  std::u16string_view head = plain.substr(0, first);
  if (head.starts_with(u'-')) head.remove_prefix(1);
  if (!AllDigits(head)) return std::nullopt;
  std::u16string joined(plain.substr(0, first));
  // A head of more than three digits, as in "1000,5", cannot start a grouping and goes straight to
  // the decimal-comma reading.
  bool grouped = head.size() <= 3;
  for (size_t at = first; at != std::u16string_view::npos && grouped;) {
    const size_t next = plain.find(u',', at + 1);
    std::u16string_view group = plain.substr(at + 1, next == std::u16string_view::npos ? std::u16string_view::npos : next - at - 1);
    if (next == std::u16string_view::npos) {
      const size_t point = group.find(u'.');
      // In the last group, a point followed by digits starts a fraction. For "12,345.6" the whole
      // "345.6" is joined, but only "345" is checked as the group.
      if (point != std::u16string_view::npos && AllDigits(group.substr(point + 1))) {
        joined += group;
        group = group.substr(0, point);
      } else {
        joined += group;
      }
    } else {
      joined += group;
    }
    // Every group, the last one included, must be exactly three digits. The loop stops at the
    // first group that is not.
    grouped = group.size() == 3 && AllDigits(group);
    at = next;
  }
  if (grouped) return AsTyped(joined);
  // A decimal comma needs exactly one comma with only digits after it; "1,50,0" reaches here with
  // a second comma and gets no fix.
  if (plain.find(u',', first + 1) != std::u16string_view::npos) return std::nullopt;
  const std::u16string_view tail = plain.substr(first + 1);
  if (!AllDigits(tail)) return std::nullopt;
  return AsTyped(std::u16string(plain.substr(0, first)) + u"." + std::u16string(tail));
}

// Habits from other calculators, where what was meant is certain: a
// function without parentheses, a factorial sign, a decimal comma or a
// thousands separator, x for times.
std::optional<Finding> DiagnoseHabit(std::u16string_view plain) {
  // Only the first three characters are tested as a function name: "sqr4" gives "sqr(4)".
  if (plain.size() > 3 && IsFunctionName(plain.substr(0, 3))) {
    if (const auto x = AsTyped(plain.substr(3))) {
      const std::u16string fix = std::u16string(plain.substr(0, 3)) + u"(" + *x + u")";
      return Make(FailureKind::NotANumber, {}, u" needs parentheses: write " + fix, fix);
    }
  }
  // "5!" gives "fac(5)". A lone "!" fails the size test.
  if (plain.size() > 1 && plain.back() == u'!') {
    if (const auto x = AsTyped(plain.substr(0, plain.size() - 1))) {
      const std::u16string fix = u"fac(" + *x + u")";
      return Make(FailureKind::NotANumber, {}, u" is not a number: for a factorial write " + fix, fix);
    }
  }
  if (const auto x = CommaNumber(plain)) {
    return Make(FailureKind::NotANumber, {}, u" is not a number: write " + *x, *x);
  }
  // Every piece between x's must read, an empty one included, or there is no fix at all: "2x3"
  // gives "2*3", while "x3" and "2xa" give none.
  if (plain.find(u'x') != std::u16string_view::npos) {
    std::u16string fix;
    for (size_t from = 0;;) {
      const size_t at = plain.find(u'x', from);
      const auto x = AsTyped(plain.substr(from, at == std::u16string_view::npos ? at : at - from));
      if (!x) return std::nullopt;
      fix += *x;
      if (at == std::u16string_view::npos) break;
      fix += u'*';
      from = at + 1;
    }
    return Make(FailureKind::NotANumber, {}, u" is not a number: for times write " + fix, fix);
  }
  return std::nullopt;
}

// The function names, in alphabetical order, as a sentence's list.
std::u16string FunctionList() {
  // With one name the list is just that name; with three it is "a, b and c".
  std::vector<std::u16string_view> names;
  for (const BuiltInFunction& f : BuiltInFunctions()) names.push_back(f.name);
  std::sort(names.begin(), names.end());
  std::u16string list;
  for (size_t i = 0; i < names.size(); ++i) {
    if (i > 0) list += i + 1 == names.size() ? u" and " : u", ";
    list += names[i];
  }
  return list;
}

}  // namespace

Finding DiagnoseOperand(std::u16string_view operand, bool computed,
                        std::u16string_view exponentDigits) {
  std::u16string plain = Plain(operand);
  // A computed value came from the engine, so it has no typed fix. The "nan" and "infinity" tests
  // come before the "&" test.
  if (computed) {
    if (plain.find(u"nan") != std::u16string::npos)
      return Make(FailureKind::NotReal, {}, u" is not a real number");
    if (plain.find(u"infinity") != std::u16string::npos)
      return Make(FailureKind::TooLarge, {}, u" is too large");
    if (plain.starts_with(u"&"))
      return Make(FailureKind::NotANumber, {},
                  u" gives a hexadecimal or octal value, which cannot be read again");
    return Make(FailureKind::NotANumber, {}, u" is not a number");
  }

  std::u16string suffix;
  // A trailing "%" is set aside and put back on every fix.
  if (!plain.empty() && plain.back() == u'%') {
    plain.pop_back();
    suffix = u"%";
  }
  if (plain.starts_with(u"&h") || plain.starts_with(u"&o")) return DiagnoseRadix(plain, suffix);

  // "1e+20": the "+" became an operator, leaving "1e" before it.
  if (!exponentDigits.empty()) plain += exponentDigits;
  // Nothing is left, as with a lone "%". This is the only finding here with text before the quote.
  if (plain.empty()) return Make(FailureKind::MissingOperand, u"a number is missing at ", {});

  // Reaching here means ReadOperand rejected the text, so a value that still reads was written in
  // a non-canonical way. For "1e" with exponent digits "20", the text "1e20" reads, and its typed
  // form is the fix.
  if (const Checked<double> value = Runtime::TextToNumber(plain)) {
    const std::u16string fix = TypedNumber(*value) + suffix;
    return Make(FailureKind::NotCanonical, {},
                u" is not a number as the calculator writes it: write " + fix, fix);
  }
  // The text is a well-formed decimal whose value did not read, so it is out of range. A negative
  // exponent marks it as too close to 0.
  if (HasNumberShape(plain)) {
    const bool tiny = plain.find(u"e-") != std::u16string::npos;
    return Make(FailureKind::TooLarge, {},
                tiny ? u" is too close to 0 for the calculator" : u" is too large");
  }
  if (HoldsOperatorWordInOtherCase(plain))
    return Make(FailureKind::NotANumber, {},
                u" is not a number (operator words count only in lower case)");
  // Habits are tried last, only after every other reading has failed.
  if (std::optional<Finding> habit = DiagnoseHabit(plain)) return std::move(*habit);
  return Make(FailureKind::NotANumber, {}, u" is not a number");
}

Finding DiagnoseOperation(char16_t code, std::u16string_view left, std::u16string_view right,
                          int& which) {
  // Unless a case below says otherwise, the whole operation is quoted.
  which = 0;
  switch (code) {
    case IntDiv: case Mod:
    case BitAnd: case BitOr: case BitXor: case BitEqv: {
      const Checked<int32_t> a = Runtime::TextToInt32(left), b = Runtime::TextToInt32(right);
      if (!a || !b) {
        // The first side that does not fit in 32 bits is quoted: the left one if both fail.
        which = !a ? 1 : 2;
        return Make(FailureKind::BeyondThirtyTwoBits, {},
                    u" is beyond the 32 bits that \\, mod and the bitwise operators take");
      }
      // Both sides read as 32-bit integers and the right one is 0. This check applies to every
      // code in this group.
      if (*b == 0) return Make(FailureKind::DivisionByZero, {}, u" divides by zero");
      // Both operands fit and the divisor is not 0, so the failure is put down to the result.
      return Make(FailureKind::BeyondThirtyTwoBits, {}, u" is beyond 32 bits");
    }
    case BitNot: {
      // bnot has only a right operand, so that operand is quoted.
      which = 2;
      return Make(FailureKind::BeyondThirtyTwoBits, {}, u" is beyond the 32 bits that bnot takes");
    }
    case Pow: return DiagnosePower(left, right);
    default: break;
  }
  return Make(FailureKind::NotANumber, {}, u" cannot be computed");
}

Finding DiagnosePower(std::u16string_view base, std::u16string_view exponent) {
  const Checked<double> a = Runtime::TextToNumber(base), b = Runtime::TextToNumber(exponent);
  // A base of 0 with a negative exponent, as in 0^-1, counts as a division by zero.
  if (a && b && *a == 0 && *b < 0)
    return Make(FailureKind::DivisionByZero, {}, u" divides by zero");
  // A power that gives NaN, such as (-8)^0.5, has no real value.
  if (a && b && std::isnan(std::pow(*a, *b)))
    return Make(FailureKind::NotReal, {}, u" is not a real number");
  // Every other case is reported as too large, including one where an operand does not read.
  return Make(FailureKind::TooLarge, {}, u" is too large");
}

Finding DiagnoseFunction(std::u16string_view name, std::span<const std::u16string> arguments,
                         const Variables& variables) {
  const BuiltInFunction* f = FindBuiltInFunction(name);
  if (f == nullptr) return DiagnoseName(name);
  const std::u16string who = u": " + std::u16string(name);
  // Too few arguments are caught before the first one is read. The message uses the row's
  // `fewest`.
  if (arguments.size() < static_cast<size_t>(f->fewest)) {
    return Make(FailureKind::MissingOperand, {},
                who + u" takes at least " + Decimal(f->fewest) + u" arguments");
  }
  double x = 0;
  // Rows that read a number get their first argument converted. If that conversion fails, the
  // failure is reported here, not by the row.
  if (f->readsNumber) {
    const Checked<double> first = Runtime::TextToNumber(arguments[0]);
    if (!first) return Make(FailureKind::NotANumber, {}, u" cannot be computed");
    x = *first;
  }
  // Otherwise the row's own diagnosis decides the finding, given the name, the arguments, the
  // first value (0 when not read) and the variables.
  return f->diagnose(FunctionFailure{name, arguments, x, variables});
}

Finding DiagnoseName(std::u16string_view run) {
  // A name: a letter, then letters or digits ("log10").
  bool name = !run.empty() && run[0] >= u'a' && run[0] <= u'z';
  for (char16_t c : run) name = name && ((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9'));
  if (!name) return Make(FailureKind::UnknownFunction, {}, u" stands before ( without an operator");
  // Names other programs use for the same function.
  struct Counterpart {
    std::u16string_view name, ours;
  };
  // Each spelling that other programs use maps to the name here, and that name is offered as the
  // fix.
  static constexpr Counterpart kCounterparts[] = {
      {u"sqrt", u"sqr"}, {u"ln", u"log"},   {u"atan", u"atn"}, {u"arctan", u"atn"},
      {u"fact", u"fac"}, {u"sign", u"sgn"},  {u"rand", u"rnd"}, {u"random", u"rnd"},
  };
  for (const Counterpart& c : kCounterparts)
    if (run == c.name)
      return Make(FailureKind::UnknownFunction, {},
                  u" is not a function: write " + std::u16string(c.ours), std::u16string(c.ours));
  // "log10" has no single name to offer, so its finding has no fix.
  if (run == u"log10")
    return Make(FailureKind::UnknownFunction, {},
                u" is not a function: for the logarithm to the base 10 write log(x,10)");
  // The fallback lists every built-in function name in sorted order.
  return Make(FailureKind::UnknownFunction, {}, u" is not a function; the functions are " + FunctionList());
}

}  // namespace Module1
