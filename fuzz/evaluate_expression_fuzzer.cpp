// evaluate_expression_fuzzer.cpp - EvaluateExpression on arbitrary 16-bit texts.
//
// Every pair of input bytes is one code unit (little-endian), so the fuzzer
// reaches NUL, the control characters that act as operator codes and lone
// surrogates as easily as letters. An odd last byte picks how "var" treats an
// empty variable. Besides "no crash, no sanitizer report", each result must
// be something the engine can write: empty, a number text that reads back to
// itself, or a hexadecimal/octal form that reads back to itself; and the
// explanation of a failure must agree with the evaluation.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "evaluate_expression.h"
#include "evaluator_state.h"
#include "explain_failure.h"
#include "number_text.h"
#include "plain_text_ops.h"

namespace {

using Runtime::Text;

// A few variables in the typed notation, one empty, one that cannot evaluate.
const Text kVariables[] = {u"", u"-3", u"1e20", u"2*3", u"&hff", u"1+", u"(1)"};
constexpr int32_t kVariableCount = 7;

bool IsRadixForm(const Text& result) {
  if (result.size() < 4 || result[0] != u'&' || result.back() != u'&') return false;
  if (result[1] != u'h' && result[1] != u'o') return false;
  const Runtime::Checked<double> value = Runtime::TextToNumber(result);
  if (!value) return false;
  const Text digits = PlainText::RadixDigits(static_cast<int32_t>(*value), result[1] == u'h' ? 16 : 8);
  return result == Text(result.substr(0, 2)) + digits + u"&";
}

bool IsNumberText(const Text& result) {
  const Runtime::Checked<double> value = Runtime::TextToNumber(result);
  return value && Runtime::NumberToText(*value) == result;
}

// "rnd" draws from a sequence, so two evaluations of it may differ.
bool MayDraw(const Text& expression) {
  Text squeezed;
  for (char16_t c : expression) {
    if (c == u' ') continue;
    squeezed.push_back(c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c);
  }
  return squeezed.find(u"rnd") != Text::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Text expression(size / 2, u'\0');
  for (size_t i = 0; i < size / 2; ++i)
    expression[i] = static_cast<char16_t>(data[2 * i] | (data[2 * i + 1] << 8));
  const bool emptyVariableAsZero = (size % 2 == 1) && (data[size - 1] & 1);

  // One state reused across inputs, as a window reuses it per keystroke: a
  // field carried over from an earlier evaluation would show as a mismatch
  // with a fresh state below.
  static Module1::EvaluatorState reused;
  const Module1::Variables variables{kVariables, kVariableCount, emptyVariableAsZero};
  const Text result = Module1::EvaluateExpression(reused, expression, variables);

  if (!result.empty() && !IsNumberText(result) && !IsRadixForm(result)) {
    std::fprintf(stderr, "result is no value text\n");
    std::abort();
  }

  if (!MayDraw(expression)) {
    const Text fresh = Module1::EvaluateExpression(expression, variables);
    if (fresh != result) {
      std::fprintf(stderr, "a reused state gives another result than a fresh one\n");
      std::abort();
    }
    // The explanation runs the same evaluation: it fails exactly when the
    // evaluation does, and its place lies inside the typed text.
    const Module1::FailureExplanation why = Module1::ExplainFailure(expression, variables, SIZE_MAX);
    if ((why.kind == Module1::FailureKind::None) != !result.empty() ||
        static_cast<size_t>(why.position) + static_cast<size_t>(why.length) >
            expression.size() + 1) {
      std::fprintf(stderr, "the explanation disagrees with the evaluation\n");
      std::abort();
    }
  }
  return 0;
}
