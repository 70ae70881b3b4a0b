// usage.h - the texts of --help and --version.
#pragma once

#include <string>

namespace PelmorCli {

std::string HelpText();
std::string VersionText();

}  // namespace PelmorCli
