// usage.h - what `pelmor --help` and `pelmor --version` print: answered
// before anything looks for a display, as every Linux program does.
#pragma once

#include <optional>
#include <string>

namespace PelmorWindow {

// The text to print for the arguments when one of them asks for help or
// the version; nothing when the window is to open. Qt's own options
// (-platform and the like) are left to Qt.
std::optional<std::string> InformationFor(int argc, const char* const argv[]);

}  // namespace PelmorWindow
