// utf_convert.h - UTF-8 <-> UTF-16 for the command line.
//
// The engine works on 16-bit texts, the terminal and files on UTF-8. Both
// directions are total: whatever comes in, something well-formed goes out,
// so no input can make the conversion fail or read out of bounds.
#pragma once

#include <string>
#include <string_view>

namespace PelmorCli {

// Appends `utf8` as UTF-16. Each maximal ill-formed subsequence (a stray
// continuation byte, a truncated sequence, an overlong form, an encoded
// surrogate, anything past U+10FFFF) becomes one U+FFFD, as Unicode
// recommends, so one bad byte costs one character and never the next one.
void AppendUtf16(std::string_view utf8, std::u16string& out);

// Appends `utf16` as UTF-8; a surrogate that is not half of a pair becomes
// U+FFFD, so the output is always valid UTF-8.
void AppendUtf8(std::u16string_view utf16, std::string& out);

}  // namespace PelmorCli
