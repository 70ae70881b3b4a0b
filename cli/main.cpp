// main.cpp - pelmor-cli on Linux: the arguments are already bytes of UTF-8.
#include <cstddef>
#include <span>

#include "run.h"

int main(int argc, char** argv) {
  return PelmorCli::Run(
      std::span<const char* const>(argv + 1, static_cast<size_t>(argc > 0 ? argc - 1 : 0)));
}
