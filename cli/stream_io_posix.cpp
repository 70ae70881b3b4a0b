// stream_io_posix.cpp - standard streams on Linux and other POSIX systems:
// plain read(2) and write(2).
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "stream_io.h"

namespace PelmorCli {

// POSIX streams make no text/binary distinction and leave the console's encoding alone, so nothing
// needs setting up.
void PrepareStandardStreams() {}

long ReadSome(int fd, char* buffer, size_t size, int& error) {
  for (;;) {
    const ssize_t got = ::read(fd, buffer, size);
    if (got >= 0) return static_cast<long>(got);
    // An interrupted read is retried, so a signal does not end the input as an error.
    if (errno == EINTR) continue;
    error = errno;
    return -1;
  }
}

int WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t written = ::write(fd, data.data(), data.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    // A short write advances past the bytes taken and writes the rest.
    data.remove_prefix(static_cast<size_t>(written));
  }
  return 0;
}

bool IsTerminal(int fd) { return ::isatty(fd) == 1; }

std::string_view ErrorText(int error) { return std::strerror(error); }

}  // namespace PelmorCli
