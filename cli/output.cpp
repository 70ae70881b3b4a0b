// output.cpp - buffered results and one-line messages.
#include "output.h"

#include <string>

#include "modes.h"
#include "stream_io.h"

namespace PelmorCli {

namespace {
// Large enough that a file of results costs few system calls, small enough
// to keep the memory of the filter constant.
// Writing once per line instead gives the same output, only slower:
// bench/run would notice, no test does: by design.
constexpr size_t kFlushThreshold = 64 * 1024;
}  // namespace

Output::Output(int fd) : fd_(fd) {}

void Output::Write(std::string_view text) {
  if (failed()) return;
  pending_.append(text);
  if (pending_.size() >= kFlushThreshold) Flush();
}

void Output::WriteLine(std::string_view text) {
  if (failed()) return;
  pending_.append(text);
  pending_.push_back('\n');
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
  (void)WriteAll(kStandardError, line);
}

int FinishOutput(Output& out, int status) {
  out.Flush();
  if (!out.failed()) return status;
  Diagnose(out, "cannot write standard output: " + std::string(ErrorText(out.error())));
  return kExitTrouble;
}

}  // namespace PelmorCli
