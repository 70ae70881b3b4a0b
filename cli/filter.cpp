// filter.cpp - standard input to standard output, one line for one line.
//
// Memory stays constant whatever the input: lines are read through a fixed
// buffer and results leave through another. Results are flushed before
// every read that may wait for input, so a program talking to the filter
// through pipes gets each answer before it sends the next line, while a
// file is still answered in large writes. A terminal gets every line at
// once, so that results and messages appear in order.
#include <string>

#include "calculator.h"
#include "json_line.h"
#include "line_limits.h"
#include "line_reader.h"
#include "modes.h"
#include "output.h"
#include "stream_io.h"

namespace PelmorCli {

namespace {

std::string LinePrefix(size_t lineNumber) {
  return "line " + std::to_string(lineNumber) + ": ";
}

}  // namespace

int RunFilter(const Options& options, int inputFd, int outputFd) {
  Output out(outputFd);
  const bool flushEachLine = IsTerminal(outputFd);
  LineReader reader(inputFd, options.json ? kMaxJsonLineBytes : kMaxPlainLineBytes);
  Calculator calculator;
  std::string line, expression, result, answer, reason;
  int status = kExitAllEvaluated;
  size_t lineNumber = 0;

  for (;;) {
    const LineReader::Status got = reader.Next(line, [&out] { out.Flush(); });
    if (got == LineReader::Status::End) break;
    if (got == LineReader::Status::Error) {
      Diagnose(out, "cannot read standard input: " + std::string(ErrorText(reader.error())));
      return kExitTrouble;
    }
    ++lineNumber;

    Outcome outcome = Outcome::TooLong;
    if (got == LineReader::Status::Line) {
      std::string_view text = line;
      if (options.json) {
        if (!DecodeJsonLine(line, expression, reason)) {
          Diagnose(out, LinePrefix(lineNumber) + reason);
          return kExitTrouble;
        }
        text = expression;
      }
      outcome = calculator.Evaluate(text, result);
    } else {
      result.clear();
    }

    if (options.json) {
      answer.clear();
      AppendJsonString(result, answer);
      out.WriteLine(answer);
    } else {
      out.WriteLine(result);
    }

    if (outcome != Outcome::Value) status = kExitSomeNotEvaluated;
    if (outcome == Outcome::TooLong) {
      Diagnose(out, LinePrefix(lineNumber) + "refused: longer than " +
                        std::to_string(Module1::kLongestExpression) + " characters");
    } else if (outcome == Outcome::CannotEvaluate && !options.quiet) {
      Diagnose(out, LinePrefix(lineNumber) + "cannot evaluate: " + calculator.PrintableReason());
    }
    if (flushEachLine) out.Flush();
    if (out.failed()) break;  // nobody reads the rest: stop evaluating it
  }

  return FinishOutput(out, status);
}

}  // namespace PelmorCli
