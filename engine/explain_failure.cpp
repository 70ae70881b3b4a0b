// explain_failure.cpp - the explaining run of the evaluation.
//
// ExplainFailure runs EvaluateWith<ExplainTrace>: the evaluation itself,
// with hooks. Beside the driver's working text it keeps, for every
// character, the typed units it stands for (TypedSpan), and does the same
// for the flat evaluator's text; each replacement by a value replaces the
// spans by one span covering them. At the first failing step the hook
// quotes the typed units of what failed and asks failure_diagnosis why.
#include "explain_failure.h"

#include <vector>

#include "builtin_functions.h"
#include "evaluator_state.h"
#include "expression_encoding.h"
#include "failure_diagnosis.h"
#include "failure_trace.h"
#include "operand_reader.h"
#include "operator_code.h"
#include "span_map.h"
#include "typed_span.h"

namespace Module1 {
namespace {

struct ExplainingState : EvaluatorState {
  std::u16string_view typed;
  const Variables* variables = nullptr;

  SpanMap working;                      // one per character of groupText
  SpanMap flat;                         // one per character of flatText
  std::vector<int32_t> argumentStart;   // working position of each argument

  bool found = false;
  Finding finding;
  TypedSpan where;
  bool hasPlace = false;

  // fac beyond 170 writes back an empty value, which fails only later.
  bool emptyFactorial = false;
  TypedSpan factorialCall;

  // Divisions by zero, and logarithms to the base 1: their value (infinity,
  // or no number for 0/0) also fails only when it is read again.
  std::vector<TypedSpan> divisionsByZero;
  std::vector<TypedSpan> baseOneLogarithms;
};

ExplainingState& Explaining(EvaluatorState& s) { return static_cast<ExplainingState&>(s); }

void Record(ExplainingState& e, Finding finding, TypedSpan where, bool hasPlace = true) {
  if (e.found) return;
  if (e.emptyFactorial &&
      (finding.kind == FailureKind::MissingOperand || finding.kind == FailureKind::EmptyText)) {
    finding = FactorialOutOfRange();
    where = e.factorialCall;
    hasPlace = true;
  }
  e.found = true;
  e.finding = std::move(finding);
  e.where = where;
  e.hasPlace = hasPlace;
}

Finding Missing(std::u16string_view side) {
  return {FailureKind::MissingOperand, u"a number is missing " + std::u16string(side) + u" ", {}, {}};
}

// The digits typed right after "e+" when the operand at `span` ends in that
// "e": the "+" made them an operand of their own.
std::u16string_view TypedExponentDigits(const ExplainingState& e, std::u16string_view operand,
                                        const TypedSpan& span) {
  if (span.computed || operand.empty() || operand.back() != u'e') return {};
  size_t i = static_cast<size_t>(span.end);
  if (i >= e.typed.size() || e.typed[i] != u'+') return {};
  const size_t start = ++i;
  while (i < e.typed.size() && e.typed[i] >= u'0' && e.typed[i] <= u'9') ++i;
  return e.typed.substr(start, i - start);
}

bool IsLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool IsWordUnit(char16_t c) { return IsLetter(c) || (c >= u'0' && c <= u'9'); }

// The end of the typed word (letters and digits, "log10") that starts at
// `begin`, when a "(" follows it, spaces aside; 0 when none does.
size_t TypedWordBeforeParenthesis(const ExplainingState& e, size_t begin) {
  if (begin >= e.typed.size() || !IsLetter(e.typed[begin])) return 0;
  size_t end = begin;
  while (end < e.typed.size() && IsWordUnit(e.typed[end])) ++end;
  size_t i = end;
  while (i < e.typed.size() && e.typed[i] == u' ') ++i;
  return i < e.typed.size() && e.typed[i] == u'(' ? end : 0;
}

// A name typed before "(" that is no function, for DiagnoseName: case does
// not matter in names, so it goes lower-cased.
void RecordName(ExplainingState& e, size_t begin, size_t end) {
  std::u16string name(e.typed.substr(begin, end - begin));
  for (char16_t& c : name)
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + (u'a' - u'A'));
  Record(e, DiagnoseName(name), {static_cast<int32_t>(begin), static_cast<int32_t>(end), false});
}

// A typed operand that stops inside a word before "(": the word held an
// operator word ("floor" reads as "flo" or, "rand" as "r" and), so it was
// cut apart; the word as typed is the unknown name.
size_t WordCutByAnOperator(const ExplainingState& e, const TypedSpan& span) {
  const size_t begin = static_cast<size_t>(span.begin);
  if (begin > 0 && IsWordUnit(e.typed[begin - 1])) return 0;
  const size_t end = TypedWordBeforeParenthesis(e, begin);
  return end > static_cast<size_t>(span.end) ? end : 0;
}

// Operator signs of other programs and of typeset text, and what the
// calculator writes for each.
struct ForeignOperator {
  std::u16string_view sign, ours;
};
constexpr ForeignOperator kForeignOperators[] = {
    {u"\u00d7", u"*"}, {u"\u00f7", u"/"}, {u"\u2212", u"-"},
    {u"\u2260", u"<>"}, {u"\u2264", u"<="}, {u"\u2265", u">="}, {u"!=", u"<>"},
};

// An "=" or a foreign operator sign inside a typed operand: that sign is
// the cause, whatever else the operand holds.
bool RecordForeignOperator(ExplainingState& e, const TypedSpan& span) {
  for (int32_t i = span.begin; i < span.end; ++i) {
    const std::u16string_view rest = e.typed.substr(static_cast<size_t>(i));
    for (const ForeignOperator& f : kForeignOperators) {
      if (!rest.starts_with(f.sign)) continue;
      Record(e, {FailureKind::NotANumber, {}, u" is not an operator: write " + std::u16string(f.ours),
                 std::u16string(f.ours)},
             {i, i + static_cast<int32_t>(f.sign.size()), false});
      return true;
    }
    if (rest[0] != u'=') continue;
    const bool doubled = rest.starts_with(u"==");
    size_t after = static_cast<size_t>(i) + (doubled ? 2 : 1);
    while (after < e.typed.size() && e.typed[after] == u' ') ++after;
    // A closing "=" asks for the result, which is shown without it.
    const std::u16string_view reason =
        after == e.typed.size() ? u" is not an operator: leave it out, the result shows without it"
                                : u" is not an operator; the comparisons are <, >, <>, <= and >=";
    Record(e, {FailureKind::NotANumber, {}, std::u16string(reason), {}},
           {i, i + (doubled ? 2 : 1), false});
    return true;
  }
  return false;
}

bool SameSpan(const TypedSpan& a, const TypedSpan& b) { return a.begin == b.begin && a.end == b.end; }

// An operand that did not read (false or a failure): why, quoting its span.
void RecordOperand(ExplainingState& e, std::u16string_view operand, TypedSpan span) {
  if (span.computed) {
    for (const TypedSpan& division : e.divisionsByZero)
      if (SameSpan(division, span))
        return Record(e, {FailureKind::DivisionByZero, {}, u" divides by zero", {}}, span);
    for (const TypedSpan& logarithm : e.baseOneLogarithms)
      if (SameSpan(logarithm, span)) return Record(e, LogarithmToTheBaseOne(), span);
    // A word typed before a function's "(" ("asin(1)" reads as "a" and
    // sin(1)) and longer than its name: that word, unknown.
    const size_t begin = static_cast<size_t>(span.begin);
    if (const size_t end = TypedWordBeforeParenthesis(e, begin); end > begin + 3)
      return RecordName(e, begin, end);
  } else {
    if (RecordForeignOperator(e, span)) return;
    if (const size_t end = WordCutByAnOperator(e, span))
      return RecordName(e, static_cast<size_t>(span.begin), end);
  }
  const std::u16string_view digits = TypedExponentDigits(e, operand, span);
  if (!digits.empty()) span.end += static_cast<int32_t>(digits.size()) + 1;
  Record(e, DiagnoseOperand(operand, span.computed, digits), span);
}

// A message stays short: a long quote keeps its start, cut between two
// characters rather than inside a surrogate pair.
std::u16string Quote(std::u16string_view text) {
  constexpr size_t kLongest = 40, kKept = 36;
  if (text.size() <= kLongest) return std::u16string(text);
  size_t kept = kKept;
  if (text[kept - 1] >= 0xD800 && text[kept - 1] <= 0xDBFF) --kept;
  return std::u16string(text.substr(0, kept)) + u"...";
}

bool Reads(std::u16string_view operand, std::u16string& value) {
  const Runtime::Checked<bool> read = ReadOperand(operand, value);
  return read && *read;
}

}  // namespace

void ExplainTrace::FlatStarting(EvaluatorState& s, int32_t index) {
  ExplainingState& e = Explaining(s);
  if (index < 0) {
    e.flat.AssignSlice(e.working, 1, e.working.Length());
    return;
  }
  const int32_t first = e.argumentStart[static_cast<size_t>(index)];
  e.flat.AssignSlice(e.working, first, first + static_cast<int32_t>(s.currentText.size()) - 1);
}

void ExplainTrace::GroupSplit(EvaluatorState& s) {
  ExplainingState& e = Explaining(s);
  e.argumentStart.clear();
  int32_t at = s.groupStart + 1;
  for (int32_t k = 0; k < s.argumentCount; ++k) {
    e.argumentStart.push_back(at);
    at += static_cast<int32_t>(s.arguments[static_cast<size_t>(k)].size()) + 1;
  }
}

void ExplainTrace::FlatSpliced(EvaluatorState& s, int32_t from, int32_t to, size_t length) {
  ExplainingState& e = Explaining(s);
  TypedSpan value = e.flat.Cover(from, to);
  value.computed = true;
  if (s.operatorCode == Div && s.rightOperand == u"0") e.divisionsByZero.push_back(value);
  e.flat.Replace(from, to, length, value);
}

void ExplainTrace::GroupReplaced(EvaluatorState& s, int32_t from, int32_t to, size_t length) {
  ExplainingState& e = Explaining(s);
  TypedSpan value = e.working.Cover(from, to);
  value.computed = true;
  if (s.groupText.At(from) != u'(') {
    const char16_t name[3] = {s.groupText.At(from), s.groupText.At(from + 1), s.groupText.At(from + 2)};
    const std::span<const std::u16string> arguments(s.arguments.data(),
                                                    static_cast<size_t>(s.argumentCount));
    if (IsLogarithmToTheBaseOne(std::u16string_view(name, 3), arguments))
      e.baseOneLogarithms.push_back(value);
  }
  if (length == 0 && !e.emptyFactorial) {
    e.emptyFactorial = true;
    e.factorialCall = value;
  }
  e.working.Replace(from, to, length, value);
}

void ExplainTrace::FlatFailed(EvaluatorState& s) {
  ExplainingState& e = Explaining(s);
  const TwoPartText& t = s.flatText;
  const int32_t op = s.operatorPosition;
  const TypedSpan opSpan = e.flat.At(op);
  std::u16string scratchLeft, scratchRight, leftValue, rightValue;
  const std::u16string_view right = t.Slice(op + 1, s.rightBoundary - 1, scratchRight);
  const bool prefix = IsPrefixOperator(static_cast<char16_t>(s.operatorCode));
  const int32_t leftFrom = prefix ? op : s.leftBoundary + 1;
  const std::u16string_view left = prefix ? std::u16string_view() : t.Slice(leftFrom, op - 1, scratchLeft);

  if (!prefix && left.empty()) return Record(e, Missing(u"before"), opSpan);
  if (right.empty() && s.operatorCode == Mul && op < t.Length() && t.At(op + 1) == Mul) {
    // "2**3": a power as other languages write it.
    return Record(e, {FailureKind::MissingOperand, {}, u" is not an operator: for a power write ^", u"^"},
                  e.flat.Cover(op, op + 1));
  }
  if (right.empty()) return Record(e, Missing(u"after"), opSpan);
  if (!prefix && !Reads(left, leftValue)) return RecordOperand(e, left, e.flat.Cover(leftFrom, op - 1));
  if (!Reads(right, rightValue))
    return RecordOperand(e, right, e.flat.Cover(op + 1, s.rightBoundary - 1));
  int which = 0;
  Finding finding = DiagnoseOperation(static_cast<char16_t>(s.operatorCode), leftValue, rightValue, which);
  const TypedSpan span = which == 1   ? e.flat.Cover(leftFrom, op - 1)
                         : which == 2 ? e.flat.Cover(op + 1, s.rightBoundary - 1)
                                      : e.flat.Cover(leftFrom, s.rightBoundary - 1);
  Record(e, std::move(finding), span);
}

// Only subtractions and signs can be left when the final check fails: the
// first piece between them that is missing or does not read is the cause.
void ExplainTrace::FinalCheckFailed(EvaluatorState& s) {
  ExplainingState& e = Explaining(s);
  const std::u16string_view text = s.currentText;
  if (text.empty()) {
    return Record(e, {FailureKind::EmptyText, u"there is nothing to evaluate", {}, {}}, {}, false);
  }
  std::u16string value;
  size_t i = 0;
  while (i <= text.size()) {
    const size_t start = i;
    if (i < text.size() && text[i] == Minus) ++i;  // a sign
    const size_t body = i;
    while (i < text.size() && !IsOperatorChar(text[i])) ++i;
    if (i == body) {
      // Nothing after a sign or a subtraction: quote that minus.
      const size_t minus =
          start < text.size() && text[start] == Minus ? start : (start > 0 ? start - 1 : 0);
      if (minus < text.size()) return Record(e, Missing(u"after"), e.flat.At(static_cast<int32_t>(minus) + 1));
      return Record(e, Missing(u"at"), e.flat.At(static_cast<int32_t>(text.size())));
    }
    const std::u16string_view piece = text.substr(start, i - start);
    if (!Reads(piece, value)) {
      return RecordOperand(e, piece, e.flat.Cover(static_cast<int32_t>(start) + 1,
                                           static_cast<int32_t>(i)));
    }
    if (i == text.size()) break;
    ++i;  // the subtraction's minus
  }
  RecordOperand(e, text, e.flat.Cover(1, static_cast<int32_t>(text.size())));
}

void ExplainTrace::ParenthesesUnbalanced(EvaluatorState& s) {
  ExplainingState& e = Explaining(s);
  if (s.groupStart == 0) {
    return Record(e, {FailureKind::ExtraParenthesis, {}, u" has no matching (", {}},
                  e.working.At(s.groupEnd));
  }
  Record(e, {FailureKind::MissingParenthesis, {}, u" has no matching )", {}},
         e.working.At(s.groupStart));
}

void ExplainTrace::ArgumentsFailed(EvaluatorState& s) {
  ExplainingState& e = Explaining(s);
  if (e.found) return;  // the flat evaluation of an argument said why
  if (s.argumentIndex >= 0) {
    // An empty argument: quote the "," after it.
    const int32_t comma = e.argumentStart[static_cast<size_t>(s.argumentIndex)];
    return Record(e, {FailureKind::MissingOperand, u"an argument is missing before ", {}, {}},
                  e.working.At(comma));
  }
  Record(e, {FailureKind::MissingOperand, {}, u" holds no value", {}},
         e.working.Cover(s.groupStart, s.groupEnd));
}

void ExplainTrace::FunctionFailed(EvaluatorState& s) {
  ExplainingState& e = Explaining(s);
  if (e.found) return;
  const TwoPartText& t = s.groupText;
  // What stands before "(" back to the previous operator, "(" or ",".
  int32_t from = s.groupStart;
  while (from > 1) {
    const char16_t c = t.At(from - 1);
    if (IsOperatorChar(c) || c == u'(' || c == u',') break;
    --from;
  }
  std::u16string run;
  for (int32_t p = from; p < s.groupStart; ++p) run.push_back(t.At(p));
  const std::u16string name =
      s.groupStart > 3 ? run.substr(run.size() >= 3 ? run.size() - 3 : 0) : std::u16string();
  if (s.groupStart <= 3 || run.size() < 3 || !IsFunctionName(name)) {
    const TypedSpan where = e.working.Cover(from, s.groupStart - 1);
    // Typed letters or digits beside it went into an operator word
    // ("random" reads as "r" and "om"): the whole typed word is the name.
    size_t begin = static_cast<size_t>(where.begin), end = static_cast<size_t>(where.end);
    while (!where.computed && begin > 0 && IsWordUnit(e.typed[begin - 1])) --begin;
    while (!where.computed && end < e.typed.size() && IsWordUnit(e.typed[end])) ++end;
    if ((begin < static_cast<size_t>(where.begin) || end > static_cast<size_t>(where.end)) &&
        IsLetter(e.typed[begin]))
      return RecordName(e, begin, end);
    return Record(e, DiagnoseName(run), where);
  }
  const std::span<const std::u16string> arguments(s.arguments.data(),
                                                  static_cast<size_t>(s.argumentCount));
  Record(e, DiagnoseFunction(name, arguments, *e.variables),
         e.working.Cover(s.groupStart - 3, s.groupEnd));
}

void ExplainTrace::PowerFailed(EvaluatorState& s) {
  ExplainingState& e = Explaining(s);
  std::u16string scratch, value;
  const std::u16string_view exponent = s.groupText.Slice(s.operatorPosition + 1, s.groupEnd - 1, scratch);
  if (exponent.empty())
    return Record(e, Missing(u"after"), e.working.At(s.operatorPosition));
  if (!Reads(exponent, value))
    return RecordOperand(e, exponent, e.working.Cover(s.operatorPosition + 1, s.groupEnd - 1));
  Record(e, DiagnosePower(s.currentText, value), e.working.Cover(s.groupStart, s.groupEnd - 1));
}

FailureExplanation ExplainFailure(std::u16string_view expression, const Variables& variables,
                                  size_t longest) {
  FailureExplanation out;
  if (expression.size() > longest) {
    out.kind = FailureKind::TooLong;
    const std::string n = std::to_string(expression.size()), m = std::to_string(longest);
    out.message = u"the text is " + std::u16string(n.begin(), n.end()) +
                  u" characters long; the calculator reads at most " +
                  std::u16string(m.begin(), m.end());
    return out;
  }

  ExplainingState e;
  e.typed = expression;
  e.variables = &variables;
  std::u16string encoded;
  std::vector<TypedSpan> spans;
  EncodeAndNormalizeMapped(expression, encoded, spans);
  e.working.Assign(spans);
  if (EvaluateWith<ExplainTrace>(e, expression, variables))
    return out;

  if (!e.found) Record(e, {FailureKind::NotANumber, {}, u" cannot be evaluated", {}}, {0, 0}, false);
  const bool placed = e.hasPlace && e.where.end > e.where.begin;
  out.kind = e.finding.kind;
  out.fix = e.finding.fix;
  std::u16string quote = u"the text";
  if (placed) {
    out.position = e.where.begin + 1;
    out.length = e.where.end - e.where.begin;
    out.text = std::u16string(expression.substr(static_cast<size_t>(e.where.begin),
                                                static_cast<size_t>(out.length)));
    quote = Quote(out.text);
  }
  if (out.kind == FailureKind::EmptyText) {
    out.message = e.finding.before;
    return out;
  }
  out.message = e.finding.before + quote + e.finding.after;
  if (placed) {
    const std::string column = std::to_string(out.position);
    out.message += u" (column " + std::u16string(column.begin(), column.end()) + u")";
  }
  return out;
}

}  // namespace Module1
