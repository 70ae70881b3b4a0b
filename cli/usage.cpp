// usage.cpp - --help states every rule a script may rely on, the limit
// on expression length among them, and ends with the notation's reference,
// so that the man page made from it holds the reference too.
#include "usage.h"

#include "session_limits.h"
#include "notation_reference.h"
#include "product_info.h"

namespace PelmorCli {

// Builds the whole --help text: usage, the modes, the options, how arguments are told from
// options, the message forms and the exit status, then the notation reference copied in as it
// stands. The length limit is the only value filled in at run time, so the stated limit follows
// Limits::kLongestLine when it changes; every other rule here is literal text and must be edited
// by hand whenever option parsing, message wording or exit codes change.
std::string HelpText() {
  // Written in plain decimal by std::to_string, with no thousands separator: a limit of 1000 would
  // read "longer than 1000 characters".
  const std::string limit = std::to_string(Limits::kLongestLine);
  // Adjacent literals join at compile time; the first operator+ with `limit` turns the rest of the
  // chain into std::string concatenation. The reference is wrapped in std::string because that is
  // the form this operator+ chain takes, and the blank line before it sets it apart. Escaped
  // sequences such as "\\n" print as the two characters a script writer must see, and the division
  // sign is a narrow literal, so its bytes are whatever encoding the build uses for narrow
  // strings.
  return "Usage: pelmor-cli [OPTION]... [--] [EXPRESSION]...\n"
         "Evaluates each EXPRESSION as the Pelmor window does and prints one line for\n"
         "each: the result, or an empty line when it cannot be evaluated. Quote an\n"
         "expression with spaces or shell characters whole: pelmor-cli '2 * (3+4)'.\n"
         "With no EXPRESSION, reads standard input as a filter: one expression per\n"
         "line (\"\\n\" or \"\\r\\n\" ends a line, a last line without one counts), one\n"
         "result line per input line, in the same order; no result waits for\n"
         "later input. A blank line, or one whose first character other than a space\n"
         "or tab is \"#\" (a comment), gives an empty result line and is no failure.\n"
         "On Linux, with no EXPRESSION in a terminal (standard input and output),\n"
         "edits one line at a time and shows its result live under it (or why it\n"
         "cannot be evaluated); Enter keeps both, Up and Down recall earlier lines,\n"
         "Ctrl+D on an empty line or \"quit\" leaves, \"help\" shows the notation\n"
         "below. On a Windows console the filter greets, \"help\" shows the notation,\n"
         "and \"quit\", \"exit\" or Ctrl+Z then Enter leaves.\n"
         "\n"
         "  --json             read each line of standard input as a JSON string and\n"
         "                     write each result as one (\"\" when it cannot be\n"
         "                     evaluated); the way to pass any character, control\n"
         "                     characters included; every string is an expression;\n"
         "                     takes no EXPRESSION argument\n"
         "  -q, --quiet        do not report expressions that cannot be evaluated\n"
         "  --pasted           read each expression as text pasted from elsewhere, as\n"
         "                     the windows read a paste: 19.90, 1,234.56, 1e5, 0x1F,\n"
         "                     &hff&, 6\u00f72 or a trailing = are first rewritten into\n"
         "                     the notation where that is certain (without it, they\n"
         "                     are exact: 19.90 is refused)\n"
         "  -i, --interactive  the live terminal mode; without a capable terminal\n"
         "                     (TERM=dumb, a pipe, Windows) the filter runs instead,\n"
         "                     and a message says why\n"
         "  --screen-reader    the live mode's quiet form for screen readers (also\n"
         "                     when PELMOR_SCREEN_READER is set): the typing is echoed\n"
         "                     and nothing else changes on screen until Enter prints\n"
         "                     the result, or why there is none, as one new line\n"
         "  -h, --help         show this help and exit\n"
         "  -v, --version      show the version and exit\n"
         "  --                 take every later argument as an expression\n"
         "\n"
         "Any other argument that begins with \"--\", or is a dash and letters alone\n"
         "(-x), is an unknown option; any other that begins with \"-\", such as -5+3,\n"
         "is an expression.\n"
         "Text is UTF-8, on a Windows console too; an invalid byte reads as U+FFFD.\n"
         "Output lines end with \"\\n\" alone, on Windows as well.\n"
         "An expression longer than " + limit + " characters (UTF-16 code units; with\n"
         "--json, once decoded) is refused: its result line is empty and a message\n"
         "says so, even with --quiet.\n"
         "\n"
         "Messages on standard error, REASON saying what failed first and where:\n"
         "  pelmor-cli: cannot evaluate: EXPRESSION: REASON    for an argument\n"
         "  pelmor-cli: line N: cannot evaluate: REASON        in filter mode\n"
         "for example\n"
         "  pelmor-cli: cannot evaluate: 1.50+2: 1.50 is not a number as the calculator\n"
         "  writes it: write 1.5 (column 1)\n"
         "REASON quotes the expression's own text; its column counts UTF-16 code\n"
         "units from 1. An empty argument is \"cannot evaluate: expression N is empty\".\n"
         "When arguments fail that joined with spaces would evaluate (pelmor-cli\n"
         "5 + 3), a last message shows the expression quoted whole.\n"
         "\n"
         "Exit status: 0 when every expression was evaluated, 1 when at least one\n"
         "was not, 2 for a usage error, a line that is not a JSON string (the lines\n"
         "before it are answered) or a read or write error.\n"
         "\n" +
         std::string(Pelmor::kNotationReference);
}

// The banner followed by one "\n", the same line ending the help text promises for every output
// line.
std::string VersionText() {
  return std::string(Pelmor::kBannerText) + "\n";
}

}  // namespace PelmorCli
