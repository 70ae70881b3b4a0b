// output.h - buffered standard output and one-line diagnostics.
//
// Results are gathered and written in large pieces; the filter decides when
// to flush so that nobody waits for an answer that is already computed.
// A write error is remembered rather than thrown: the caller stops reading
// and reports it once.
#pragma once

#include <string>
#include <string_view>

namespace PelmorCli {

class Output {
 public:
  explicit Output(int fd);
  Output(const Output&) = delete;
  Output& operator=(const Output&) = delete;

  void Write(std::string_view text);
  void WriteLine(std::string_view text);  // the text and a "\n", in one append
  void Flush();
  bool failed() const { return error_ != 0; }
  int error() const { return error_; }  // errno of the first failed write

 private:
  int fd_;
  int error_ = 0;
  std::string pending_;
};

// Writes "pelmor-cli: <message>" and a newline on standard error, after
// flushing `out` so that results and messages keep their order on a shared
// terminal or file.
void Diagnose(Output& out, std::string_view message);

// Flushes what is left; a failed write turns `status` into kExitTrouble
// (modes.h), reported once.
int FinishOutput(Output& out, int status);

}  // namespace PelmorCli
