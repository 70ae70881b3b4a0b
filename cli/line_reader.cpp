// line_reader.cpp - splitting the byte stream at "\n".
#include "line_reader.h"

#include <cstring>

#include "stream_io.h"

namespace PelmorCli {

namespace {
// Lines longer than one read are gathered across several Fills into the caller's string.
constexpr size_t kReadSize = 64 * 1024;
}

LineReader::LineReader(int fd, size_t maxLineBytes)
    : fd_(fd), maxLineBytes_(maxLineBytes), buffer_(kReadSize) {}

// Fill is only called when every byte has been taken, so overwriting the buffer loses nothing. A
// read of 0 bytes sets atEnd_, which Next turns into End or the last unterminated line.
bool LineReader::Fill() {
  const long got = ReadSome(fd_, buffer_.data(), buffer_.size(), error_);
  if (got < 0) return false;
  start_ = 0;
  end_ = static_cast<size_t>(got);
  atEnd_ = got == 0;
  return true;
}

bool LineReader::TakeUntilNewline(std::string& line, bool& tooLong) {
  const char* from = buffer_.data() + start_;
  const size_t available = end_ - start_;
  const void* newline = std::memchr(from, '\n', available);
  const size_t take =
      newline ? static_cast<size_t>(static_cast<const char*>(newline) - from) : available;
  // One byte of room beyond the limit, for the "\r" of a "\r\n".
  if (!tooLong && line.size() + take > maxLineBytes_ + 1) {
    tooLong = true;
    line.clear();
  }
  if (!tooLong) line.append(from, take);
  // The newline itself is consumed but never appended to the line.
  start_ += newline ? take + 1 : take;
  return newline != nullptr;
}

LineReader::Status LineReader::Finish(std::string& line, bool tooLong,
                                     bool endedByNewline) const {
  if (tooLong) return Status::TooLong;
  if (endedByNewline && !line.empty() && line.back() == '\r') line.pop_back();
  // With a limit of 10, "0123456789\r\n" passes the check at 11 bytes and is 10 after the "\r" is
  // dropped; without the newline, the kept "\r" makes 11 and the line is refused.
  if (line.size() > maxLineBytes_) {
    line.clear();
    return Status::TooLong;
  }
  return Status::Line;
}

}  // namespace PelmorCli
