// usage.cpp - the texts of pelmor --help and --version.
#include "usage.h"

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
         "you type in a terminal.\n"
         "\n"
         "  -h, --help   show this help and exit\n"
         "  --version    show the version and exit\n"
         "\n" +
         std::string(Pelmor::kNotationReference);
}

}  // namespace

std::optional<std::string> InformationFor(int argc, const char* const argv[]) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--help" || argument == "-h") return HelpText();
    if (argument == "--version")
      return std::string(Pelmor::kBannerText) + "\n";
  }
  return std::nullopt;
}

}  // namespace PelmorWindow
