// interactive.h - the live terminal mode: one line edited at a time, its
// result shown under it on every keystroke, and the shared history.
#pragma once

#include <optional>

#include "options.h"

namespace PelmorCli {

// Runs the live mode when it was asked for (-i) or when standard input and
// output are both a terminal and nothing else was asked for, and returns
// its exit status. Nothing when the plain filter is to run instead: no
// terminal, TERM=dumb, or a platform without the live mode (said once on
// standard error when -i asked for it).
std::optional<int> RunInteractiveIfWanted(const Options& options);

}  // namespace PelmorCli
