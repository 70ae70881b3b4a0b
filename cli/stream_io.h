// stream_io.h - the few operating-system calls the command line makes on
// its standard streams, so that the rest of it is the same on Linux and
// Windows.
//
// Streams are byte streams of UTF-8 on every system. On Windows they are
// switched to binary mode (no "\n" -> "\r\n" rewriting, no Ctrl+Z as end
// of file): output lines end with "\n" as on Linux, and input lines may end
// with "\n" or "\r\n". A Windows console is read and written in UTF-16
// through the console API, so text is UTF-8 on our side whatever the
// console's code page.
#pragma once

#include <cstddef>
#include <string_view>

namespace PelmorCli {

inline constexpr int kStandardInput = 0;
inline constexpr int kStandardOutput = 1;
inline constexpr int kStandardError = 2;

// Once, before any other call.
void PrepareStandardStreams();

// Reads up to `size` bytes (size >= 8); returns how many, 0 at the end, or
// -1 with the error's errno in `error`.
long ReadSome(int fd, char* buffer, size_t size, int& error);

// Writes one whole buffer, riding out short writes and interruptions;
// returns 0 or the errno of the failure.
int WriteAll(int fd, std::string_view data);

// A terminal (or Windows console) that a person is watching.
bool IsTerminal(int fd);

// The text of an errno value, for a message.
std::string_view ErrorText(int error);

}  // namespace PelmorCli
