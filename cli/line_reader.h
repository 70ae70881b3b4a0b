// line_reader.h - lines of standard input in bounded memory.
//
// A line ends at "\n"; a "\r" just before it is dropped too, so files from
// Windows read the same; a last line without a newline still counts (and
// keeps a final "\r", which is then no line end but a character). A line
// longer than the limit is skipped to its end without being kept, so even a
// gigabyte without a newline costs no more memory than the limit.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace PelmorCli {

class LineReader {
 public:
  enum class Status { Line, TooLong, End, Error };

  LineReader(int fd, size_t maxLineBytes);

  // Reads the next line into `line` (without its line end). `beforeWaiting`
  // runs before each read that may block, so that the caller can flush
  // what it has computed so far.
  template <typename BeforeWaiting>
  Status Next(std::string& line, BeforeWaiting&& beforeWaiting) {
    line.clear();
    bool tooLong = false;
    bool started = false;  // some byte of this line was seen
    for (;;) {
      if (start_ == end_) {
        if (atEnd_) return started ? Finish(line, tooLong, false) : Status::End;
        beforeWaiting();
        if (!Fill()) return Status::Error;
        continue;
      }
      started = true;
      if (TakeUntilNewline(line, tooLong)) return Finish(line, tooLong, true);
    }
  }

  int error() const { return error_; }  // errno of a failed read

 private:
  bool Fill();
  bool TakeUntilNewline(std::string& line, bool& tooLong);
  Status Finish(std::string& line, bool tooLong, bool endedByNewline) const;

  int fd_;
  size_t maxLineBytes_;
  std::vector<char> buffer_;
  size_t start_ = 0;
  size_t end_ = 0;
  bool atEnd_ = false;
  int error_ = 0;
};

}  // namespace PelmorCli
