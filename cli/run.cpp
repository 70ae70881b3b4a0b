// run.cpp - from the parsed options to the mode that answers them.
#include "run.h"

#include <exception>

#include "interactive.h"
#include "modes.h"
#include "options.h"
#include "output.h"
#include "stream_io.h"
#include "usage.h"

namespace PelmorCli {

int Run(std::span<const char* const> arguments) {
  PrepareStandardStreams();
  try {
    Options options = ParseOptions(arguments);
    switch (options.action) {
      case Options::Action::Help:
        return WriteAll(kStandardOutput, HelpText()) == 0 ? 0 : kExitTrouble;
      case Options::Action::Version:
        return WriteAll(kStandardOutput, VersionText()) == 0 ? 0 : kExitTrouble;
      case Options::Action::UsageError: {
        Output none(kStandardOutput);
        Diagnose(none, options.error + " (see pelmor-cli --help)");
        return kExitTrouble;
      }
      case Options::Action::Evaluate:
        break;
    }
    if (!options.expressions.empty()) return EvaluateArguments(options);
    if (const auto status = RunInteractiveIfWanted(options)) return *status;
#ifdef _WIN32
    // No live mode here: a console still gets a greeting and the words help,
    // quit and exit (pipes and files stay the plain filter).
    options.consoleWords = IsTerminal(kStandardInput);
#endif
    return RunFilter(options, kStandardInput, kStandardOutput);
  } catch (const std::exception& e) {
    // Out of memory is all that can get here; say so in one line.
    Output none(kStandardOutput);
    Diagnose(none, e.what());
    return kExitTrouble;
  }
}

}  // namespace PelmorCli
