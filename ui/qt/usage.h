// usage.h - what the window's command line asks for, answered before
// anything looks for a display, as every Linux program does: --help and
// --version print, anything the window cannot take is refused in one line.
#pragma once

#include <string>

namespace PelmorWindow {

struct CommandLine {
  enum class Action { OpenWindow, Print, Refuse };
  Action action = Action::OpenWindow;
  std::string text;  // Print: for standard output; Refuse: the one-line message
};

// Qt's own options (-platform, -style and the like) are left to Qt; an
// unknown option or an expression is refused, so that `pelmor 2+3` does
// not open an empty window as if nothing had been asked.
CommandLine ReadCommandLine(int argc, const char* const argv[]);

}  // namespace PelmorWindow
