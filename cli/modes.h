// modes.h - the ways of running that every platform has: expressions given
// as arguments, and the filter over standard input. Each returns the exit
// status. The third, the live terminal mode, is in interactive.h.
#pragma once

#include <span>
#include <string_view>

#include "options.h"

namespace PelmorCli {

inline constexpr int kExitAllEvaluated = 0;
inline constexpr int kExitSomeNotEvaluated = 1;
inline constexpr int kExitTrouble = 2;  // usage, malformed JSON, input or output

int EvaluateArguments(const Options& options);

int RunFilter(const Options& options, int inputFd, int outputFd);

}  // namespace PelmorCli
