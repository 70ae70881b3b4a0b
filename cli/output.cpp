// output.cpp - write(2) with its short writes handled.
#include "output.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "modes.h"

namespace PelmorCli {

namespace {
// Large enough that a file of results costs few system calls, small enough
// to keep the memory of the filter constant.
constexpr size_t kFlushThreshold = 64 * 1024;
}  // namespace

int WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t written = ::write(fd, data.data(), data.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    data.remove_prefix(static_cast<size_t>(written));
  }
  return 0;
}

Output::Output(int fd) : fd_(fd) {}

void Output::Write(std::string_view text) {
  if (failed()) return;
  pending_.append(text);
  if (pending_.size() >= kFlushThreshold) Flush();
}

void Output::Flush() {
  if (!failed() && !pending_.empty()) error_ = WriteAll(fd_, pending_);
  pending_.clear();
}

void Diagnose(Output& out, std::string_view message) {
  out.Flush();
  std::string line = "pelmor-cli: ";
  line.append(message);
  line.push_back('\n');
  // Nothing sensible is left to do when standard error itself fails.
  (void)WriteAll(STDERR_FILENO, line);
}

int FinishOutput(Output& out, int status) {
  out.Flush();
  if (!out.failed()) return status;
  Diagnose(out, std::string("cannot write standard output: ") + std::strerror(out.error()));
  return kExitTrouble;
}

}  // namespace PelmorCli
