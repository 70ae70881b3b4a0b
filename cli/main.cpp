// main.cpp - pelmor-cli: the calculator's engine for scripts and terminals.
#include <unistd.h>

#include <exception>
#include <span>

#include "interactive.h"
#include "modes.h"
#include "options.h"
#include "output.h"
#include "usage.h"

int main(int argc, char** argv) {
  using namespace PelmorCli;
  try {
    const Options options = ParseOptions(
        std::span<const char* const>(argv + 1, static_cast<size_t>(argc > 0 ? argc - 1 : 0)));
    switch (options.action) {
      case Options::Action::Help:
        return WriteAll(STDOUT_FILENO, HelpText()) == 0 ? 0 : kExitTrouble;
      case Options::Action::Version:
        return WriteAll(STDOUT_FILENO, VersionText()) == 0 ? 0 : kExitTrouble;
      case Options::Action::UsageError: {
        Output none(STDOUT_FILENO);
        Diagnose(none, options.error + " (see pelmor-cli --help)");
        return kExitTrouble;
      }
      case Options::Action::Evaluate:
        break;
    }
    if (!options.expressions.empty()) return EvaluateArguments(options);
    if (const auto status = RunInteractiveIfWanted(options)) return *status;
    return RunFilter(options, STDIN_FILENO, STDOUT_FILENO);
  } catch (const std::exception& e) {
    // Out of memory is all that can get here; say so in one line.
    Output none(STDOUT_FILENO);
    Diagnose(none, e.what());
    return kExitTrouble;
  }
}
