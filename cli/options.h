// options.h - what the command line asked for.
//
// Only whole words are options. Any other argument that starts with "--",
// or is a dash and letters only (-x) and does not evaluate, is an unknown
// option; anything else that starts with "-" is an expression, so that
// "pelmor-cli -5+3" means what it says.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace PelmorCli {

struct Options {
  enum class Action { Evaluate, Help, Version, UsageError };
  Action action = Action::Evaluate;
  bool json = false;
  bool quiet = false;
  bool interactive = false;  // -i: the live terminal mode
  bool screenReader = false;  // --screen-reader: its quiet form
  bool pasted = false;        // --pasted: expressions read as pasted text
  // Set by Run, not by a word: the filter reads a console a person types
  // at where there is no live mode (Windows), so it greets and takes the
  // words help, quit and exit.
  bool consoleWords = false;
  std::vector<std::string_view> expressions;  // empty: read standard input
  std::string error;                          // for UsageError: the one-line message
};

// `arguments` excludes the program name. Arguments are read in order and
// the first of --help, --version or a usage error decides the action.
Options ParseOptions(std::span<const char* const> arguments);

}  // namespace PelmorCli
