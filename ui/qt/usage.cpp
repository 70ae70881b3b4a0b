// usage.cpp - the texts of pelmor --help and --version, and the words the
// window's command line takes.
#include "usage.h"

#include <array>
#include <string_view>

#include "notation_reference.h"
#include "product_info.h"

namespace PelmorWindow {

namespace {

std::string HelpText() {
  return "Usage: pelmor [--help | --version]\n"
         "Opens the Pelmor calculator window: type an expression into its one line\n"
         "and read its value under it, worked out again on every key press.\n"
         "Enter keeps the line in the history, which Up and Down walk; Ctrl+C with\n"
         "nothing selected copies the result, in a form that pastes back; F1 shows\n"
         "why a text has no result. Without a display, pelmor-cli shows results as\n"
         "you type in a terminal; pelmor-cli '2*(3+4)^2' prints one value.\n"
         "\n"
         "  -h, --help     show this help and exit\n"
         "  -v, --version  show the version and exit\n"
         "\n"
         "Qt's own options, such as -platform or -style, are passed to Qt.\n"
         "\n" +
         std::string(Pelmor::kNotationReference);
}

// Qt's options that take the next argument as their value (or "=value"),
// and those that stand alone. Qt reads "--name" as "-name" too.
constexpr std::array<std::string_view, 12> kQtOptionsWithValue = {
    "platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry",
    "qwindowicon", "qwindowtitle", "session", "style", "stylesheet", "display", "geometry"};
constexpr std::array<std::string_view, 6> kQtOptionsAlone = {
    "reverse", "widgetcount", "nograb", "dograb", "sync", "qmljsdebugger"};

template <size_t N>
bool Names(const std::array<std::string_view, N>& list, std::string_view name) {
  for (const std::string_view known : list) {
    if (known == name) return true;
  }
  return false;
}

CommandLine Refuse(std::string message) {
  return {CommandLine::Action::Refuse, "pelmor: " + std::move(message) + "\n"};
}

}  // namespace

CommandLine ReadCommandLine(int argc, const char* const argv[]) {
  // The first word that asks for text or cannot be taken decides.
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--help" || argument == "-h") return {CommandLine::Action::Print, HelpText()};
    if (argument == "--version" || argument == "-v") {
      return {CommandLine::Action::Print,
              std::string(Pelmor::kBannerText) + "\n"};
    }
    if (argument.size() > 1 && argument[0] == '-') {
      std::string_view name = argument.substr(argument[1] == '-' ? 2 : 1);
      const size_t equals = name.find('=');
      const bool hasValue = equals != std::string_view::npos;
      name = name.substr(0, equals);
      if (Names(kQtOptionsWithValue, name)) {
        if (!hasValue) ++i;  // its value, whatever it looks like
        continue;
      }
      if (Names(kQtOptionsAlone, name)) continue;
      return Refuse("unknown option '" + std::string(argument) + "' (see pelmor --help)");
    }
    return Refuse("the window takes no expression: type it into the window, or in a terminal "
                  "run pelmor-cli '" + std::string(argument) + "' to print its value");
  }
  return {};
}

}  // namespace PelmorWindow
