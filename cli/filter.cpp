// filter.cpp - standard input to standard output, one line for one line.
//
// Memory stays constant whatever the input: lines are read through a fixed
// buffer and results leave through another. Results are flushed before
// every read that may wait for input, so a program talking to the filter
// through pipes gets each answer before it sends the next line, while a
// file is still answered in large writes. A terminal gets every line at
// once, so that results and messages appear in order.
//
// A blank line and a line starting with "#" are a file's spacing and
// notes: each gets an empty result line, so lines still pair up, and
// counts as no failure. Neither can be an expression: spaces alone are
// nothing to evaluate, and no operand begins with "#". --json stays exact.
#include <string>

#include "calculator.h"
#include "json_line.h"
#include "line_limits.h"
#include "line_reader.h"
#include "modes.h"
#include "notation_reference.h"
#include "output.h"
#include "stream_io.h"

namespace PelmorCli {

namespace {

std::string LinePrefix(size_t lineNumber) {
  return "line " + std::to_string(lineNumber) + ": ";
}

bool IsBlankOrComment(std::string_view line) {
  const size_t first = line.find_first_not_of(" \t");
  return first == std::string_view::npos || line[first] == '#';
}

// The words a person at a console may type, as in the live mode.
enum class Word { None, Help, Leave };

Word ConsoleWord(std::string_view line) {
  const size_t first = line.find_first_not_of(' ');
  const size_t last = line.find_last_not_of(' ');
  if (first == std::string_view::npos || last - first + 1 > 4) return Word::None;
  std::string word;
  for (const char c : line.substr(first, last - first + 1)) {
    word.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
  }
  if (word == "help") return Word::Help;
  if (word == "quit" || word == "exit") return Word::Leave;
  return Word::None;
}

// On standard error, so that standard output still holds results only
// when it is redirected.
void Say(Output& out, std::string_view text) {
  out.Flush();
  (void)WriteAll(kStandardError, text);
}

}  // namespace

int RunFilter(const Options& options, int inputFd, int outputFd) {
  Output out(outputFd);
  const bool flushEachLine = IsTerminal(outputFd);
  const bool console = options.consoleWords && !options.json;
  LineReader reader(inputFd, options.json ? kMaxJsonLineBytes : kMaxPlainLineBytes);
  Calculator calculator(options.pasted);
  std::string line, expression, result, answer, reason;
  int status = kExitAllEvaluated;
  size_t lineNumber = 0;
  bool promptDue = console;

  // One line that fits a console 80 columns wide, as the live mode's hint.
  if (console) Say(out, "help shows the notation; quit, exit or Ctrl+Z then Enter leaves.\n");
  const auto beforeWaiting = [&] {
    out.Flush();
    if (promptDue) Say(out, "> ");
    promptDue = false;
  };

  for (;;) {
    const LineReader::Status got = reader.Next(line, beforeWaiting);
    if (got == LineReader::Status::End) break;
    if (got == LineReader::Status::Error) {
      Diagnose(out, "cannot read standard input: " + std::string(ErrorText(reader.error())));
      return kExitTrouble;
    }
    ++lineNumber;
    promptDue = console;

    if (console && got == LineReader::Status::Line) {
      const Word word = ConsoleWord(line);
      if (word == Word::Leave) break;
      if (word == Word::Help) {
        Say(out, Pelmor::kNotationReference);
        continue;
      }
    }

    Outcome outcome = Outcome::TooLong;
    if (got == LineReader::Status::Line) {
      std::string_view text = line;
      if (options.json) {
        if (!DecodeJsonLine(line, expression, reason)) {
          Diagnose(out, LinePrefix(lineNumber) + reason);
          return kExitTrouble;
        }
        text = expression;
      } else if (IsBlankOrComment(text)) {
        out.WriteLine({});
        if (flushEachLine) out.Flush();
        if (out.failed()) break;
        continue;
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
                        std::to_string(Limits::kLongestLine) + " characters");
    } else if (outcome == Outcome::CannotEvaluate && !options.quiet) {
      Diagnose(out, LinePrefix(lineNumber) + "cannot evaluate: " + calculator.PrintableReason());
    }
    if (flushEachLine) out.Flush();
    if (out.failed()) break;  // nobody reads the rest: stop evaluating it
  }

  return FinishOutput(out, status);
}

}  // namespace PelmorCli
