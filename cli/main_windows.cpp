// main_windows.cpp - pelmor-cli.exe: Windows hands the arguments over as
// UTF-16 (wmain), so no character is lost to a code page on the way; they
// are turned into UTF-8 like everything else the command line reads.
#include <cstddef>
#include <exception>
#include <span>
#include <string>
#include <vector>

#include "run.h"
#include "stream_io.h"
#include "utf_convert.h"

int wmain(int argc, wchar_t** argv) {
  std::vector<std::string> utf8;
  std::vector<const char*> arguments;
  try {
    for (int i = 1; i < argc; ++i) {
      std::u16string units;
      for (const wchar_t* c = argv[i]; *c != L'\0'; ++c) units.push_back(static_cast<char16_t>(*c));
      PelmorCli::AppendUtf8(units, utf8.emplace_back());
    }
    for (const std::string& argument : utf8) arguments.push_back(argument.c_str());
  } catch (const std::exception&) {
    (void)PelmorCli::WriteAll(PelmorCli::kStandardError, "pelmor-cli: out of memory\n");
    return 2;
  }
  return PelmorCli::Run(arguments);
}
