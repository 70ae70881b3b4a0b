// options.cpp - the option words and their rules.
#include "options.h"

#include <algorithm>

#include "calculator.h"

namespace PelmorCli {

namespace {

// "-x", "-V", "-qi": a dash and letters only reads as an option someone
// tried. No such text evaluates (-pi does not: write 0-pi); the check
// keeps an expression that would from ever being refused.
bool LooksLikeAnOption(std::string_view word) {
  if (word.size() < 2 || word[0] != '-') return false;
  if (!std::all_of(word.begin() + 1, word.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
      })) {
    return false;
  }
  Calculator calculator;
  std::string result;
  return calculator.Evaluate(word, result) != Outcome::Value;
}

}  // namespace

Options ParseOptions(std::span<const char* const> arguments) {
  Options options;
  bool onlyExpressions = false;
  for (const char* argument : arguments) {
    const std::string_view word = argument;
    if (onlyExpressions) {
      options.expressions.push_back(word);
    } else if (word == "--") {
      onlyExpressions = true;
    } else if (word == "--json") {
      options.json = true;
    } else if (word == "-q" || word == "--quiet") {
      options.quiet = true;
    } else if (word == "-i" || word == "--interactive") {
      options.interactive = true;
    } else if (word == "--pasted") {
      options.pasted = true;
    } else if (word == "--screen-reader") {
      options.screenReader = true;
    } else if (word == "-h" || word == "--help") {
      options.action = Options::Action::Help;
      return options;
    } else if (word == "-v" || word == "--version") {
      options.action = Options::Action::Version;
      return options;
    } else if (word.starts_with("--") || LooksLikeAnOption(word)) {
      options.action = Options::Action::UsageError;
      options.error = "unknown option '" + std::string(word) + "'";
      return options;
    } else {
      options.expressions.push_back(word);
    }
  }
  if (options.json && !options.expressions.empty()) {
    // JSON lines are the way to pass any character through standard input;
    // an argument can already hold any character but NUL.
    options.action = Options::Action::UsageError;
    options.error = "--json reads expressions from standard input, not from arguments";
  } else if (options.interactive && (options.json || !options.expressions.empty())) {
    options.action = Options::Action::UsageError;
    options.error = "--interactive edits expressions in the terminal; it takes no EXPRESSION or --json";
  }
  return options;
}

}  // namespace PelmorCli
