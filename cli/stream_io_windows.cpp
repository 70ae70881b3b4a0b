// stream_io_windows.cpp - standard streams on Windows.
//
// Files and pipes are byte streams in binary mode, read and written with
// the C runtime's _read and _write. A console is different: its byte
// interface goes through the console's code page, which cannot be relied
// on to be UTF-8, so a console is read with ReadConsoleW and written with
// WriteConsoleW, converting between its UTF-16 and our UTF-8.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "stream_io.h"
#include "utf_convert.h"

namespace PelmorCli {

namespace {

HANDLE ConsoleHandle(int fd) {
  const auto handle = reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
  DWORD mode = 0;
  if (handle == INVALID_HANDLE_VALUE || !::GetConsoleMode(handle, &mode)) return nullptr;
  return handle;
}

// The console's UTF-16 units not yet handed out as UTF-8: the half of a
// surrogate pair that ended one read belongs to the next.
struct ConsoleInput {
  char16_t pendingHighSurrogate = 0;
};
ConsoleInput consoleInput;

long ReadConsole(HANDLE console, char* buffer, size_t size, int& error) {
  // Every unit takes at most 3 bytes of UTF-8, a pair 4; one unit may be
  // carried in from the last read.
  std::u16string units;
  if (consoleInput.pendingHighSurrogate != 0) units.push_back(consoleInput.pendingHighSurrogate);
  consoleInput.pendingHighSurrogate = 0;
  const size_t room = size / 3 - units.size();
  const size_t start = units.size();
  units.resize(start + room);
  DWORD got = 0;
  if (!::ReadConsoleW(console, units.data() + start, static_cast<DWORD>(room), &got, nullptr)) {
    error = EIO;
    return -1;
  }
  units.resize(start + got);
  // Ctrl+Z typed at the start of a line ends the input, as in every
  // Windows console program.
  if (got > 0 && units[start] == u'\x1a') return 0;
  if (!units.empty() && units.back() >= 0xD800 && units.back() < 0xDC00 && got > 0) {
    consoleInput.pendingHighSurrogate = units.back();
    units.pop_back();
  }
  std::string bytes;
  AppendUtf8(units, bytes);
  std::memcpy(buffer, bytes.data(), bytes.size());
  return static_cast<long>(bytes.size());
}

int WriteConsole(HANDLE console, std::string_view data) {
  std::u16string units;
  AppendUtf16(data, units);
  const char16_t* next = units.data();
  size_t left = units.size();
  while (left > 0) {
    DWORD written = 0;
    const auto chunk = static_cast<DWORD>(left < 16384 ? left : 16384);
    if (!::WriteConsoleW(console, next, chunk, &written, nullptr) || written == 0) return EIO;
    next += written;
    left -= written;
  }
  return 0;
}

}  // namespace

void PrepareStandardStreams() {
  for (const int fd : {kStandardInput, kStandardOutput, kStandardError}) {
    ::_setmode(fd, _O_BINARY);
  }
}

long ReadSome(int fd, char* buffer, size_t size, int& error) {
  if (const HANDLE console = ConsoleHandle(fd)) return ReadConsole(console, buffer, size, error);
  const unsigned chunk = size > 0x40000000u ? 0x40000000u : static_cast<unsigned>(size);
  const int got = ::_read(fd, buffer, chunk);
  if (got >= 0) return got;
  error = errno;
  return -1;
}

int WriteAll(int fd, std::string_view data) {
  if (const HANDLE console = ConsoleHandle(fd)) return WriteConsole(console, data);
  while (!data.empty()) {
    const unsigned chunk =
        data.size() > 0x40000000u ? 0x40000000u : static_cast<unsigned>(data.size());
    const int written = ::_write(fd, data.data(), chunk);
    if (written < 0) return errno;
    data.remove_prefix(static_cast<size_t>(written));
  }
  return 0;
}

bool IsTerminal(int fd) { return ConsoleHandle(fd) != nullptr; }

std::string_view ErrorText(int error) { return std::strerror(error); }

}  // namespace PelmorCli
