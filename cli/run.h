// run.h - the whole command line behind each system's entry point.
#pragma once

#include <span>

namespace PelmorCli {

// `arguments` are UTF-8 and exclude the program's name; returns the exit
// status.
int Run(std::span<const char* const> arguments);

}  // namespace PelmorCli
