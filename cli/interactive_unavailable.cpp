// interactive_unavailable.cpp - where the live mode is not built (Windows):
// pelmor-cli stays the filter, and says so when -i asked for more.
#include "interactive.h"
#include "stream_io.h"

namespace PelmorCli {

std::optional<int> RunInteractiveIfWanted(const Options& options) {
  if (options.interactive) {
    (void)WriteAll(kStandardError,
                   "pelmor-cli: the interactive mode is not available here; "
                   "reading expressions from standard input, one per line\n");
  }
  return std::nullopt;
}

}  // namespace PelmorCli
