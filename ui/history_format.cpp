// history_format.cpp - escaping and strict reading of history lines.
#include "history_format.h"

#include <cstdint>

#include "utf8_codec.h"

namespace HistoryFormat {

namespace {

// Controls are the C0 range below 0x20 and the C1 range 0x7F to 0x9F. AppendLine escapes them and
// ParseLine rejects them raw, so an entry holding a newline can never split its line.
bool IsControl(uint32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

void AppendEscape(uint32_t unit, std::string& out) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += "\\u";
  for (int shift = 12; shift >= 0; shift -= 4) out.push_back(kHex[(unit >> shift) & 0xF]);
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Decodes one line, without its newline, into entry, which it clears first. On failure it sets
// reason to a phrase that Parse places after "line N holds".
bool ParseLine(std::string_view line, std::u16string& entry, std::string& reason) {
  entry.clear();
  size_t i = 0;
  while (i < line.size()) {
    if (line[i] == '\\') {
      if (i + 1 < line.size() && line[i + 1] == '\\') {
        entry.push_back(u'\\');
        i += 2;
        continue;
      }
      if (i + 6 > line.size() || line[i + 1] != 'u') {
        reason = "an unknown escape";
        return false;
      }
      uint32_t unit = 0;
      for (size_t k = i + 2; k < i + 6; ++k) {
        const int digit = HexValue(line[k]);
        if (digit < 0) {
          reason = "an unknown escape";
          return false;
        }
        unit = unit * 16 + static_cast<uint32_t>(digit);
      }
      // An escape yields one 16-bit unit, so a lone surrogate that AppendLine wrote comes back
      // exactly as it was.
      entry.push_back(static_cast<char16_t>(unit));
      i += 6;
      continue;
    }
    const Utf8Codec::Sequence got = Utf8Codec::Decode(line.substr(i));
    uint32_t code = got.code;
    const size_t length = got.length;
    if (got.status != Utf8Codec::Status::Complete) {
      reason = "invalid UTF-8";
      return false;
    }
    if (IsControl(code)) {
      reason = "a control character";
      return false;
    }
    // Code points above 0xFFFF become a surrogate pair: 0x1F600 minus 0x10000 is 0xF600, which
    // gives 0xD83D and 0xDE00.
    if (code >= 0x10000) {
      code -= 0x10000;
      entry.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
      entry.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
    } else {
      entry.push_back(static_cast<char16_t>(code));
    }
    i += length;
    // Stops decoding as soon as the entry passes kMaxEntryLength, so an overlong line costs no
    // more work than that.
    if (entry.size() > kMaxEntryLength) break;
  }
  if (entry.size() > kMaxEntryLength) {
    reason = "an entry too long";
    return false;
  }
  return true;
}

}  // namespace

void AppendLine(std::u16string_view entry, std::string& out) {
  const size_t n = entry.size();
  for (size_t i = 0; i < n; ++i) {
    const uint32_t unit = entry[i];
    if (unit == u'\\') {
      out += "\\\\";
    } else if (IsControl(unit)) {
      AppendEscape(unit, out);
    } else if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < n && entry[i + 1] >= 0xDC00 &&
               entry[i + 1] <= 0xDFFF) {
      // A well-formed pair joins into one code point written as UTF-8, and ++i consumes the low
      // unit.
      Utf8Codec::Append(0x10000 + ((unit - 0xD800) << 10) + (entry[i + 1] - 0xDC00u), out);
      ++i;
    } else if (unit >= 0xD800 && unit <= 0xDFFF) {
      AppendEscape(unit, out);  // half a pair: no UTF-8 form
    } else {
      Utf8Codec::Append(unit, out);
    }
  }
  out.push_back('\n');
}

std::optional<std::vector<std::u16string>> Parse(std::string_view contents, std::string& reason) {
  std::vector<std::u16string> entries;
  // A file not ending in a newline counts as cut off and is rejected whole.
  if (!contents.empty() && contents.back() != '\n') {
    reason = "its last line is cut off";
    return std::nullopt;
  }
  std::u16string entry;
  size_t lineNumber = 0;
  while (!contents.empty()) {
    ++lineNumber;
    const size_t end = contents.find('\n');
    std::string_view line = contents.substr(0, end);
    contents.remove_prefix(end + 1);
    // Drops one trailing CR so that CRLF files read the same; blank lines are skipped and still
    // counted in lineNumber.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty()) continue;
    // The first bad line rejects the whole file, and none of its entries are returned.
    if (!ParseLine(line, entry, reason)) {
      reason = "line " + std::to_string(lineNumber) + " holds " + reason;
      return std::nullopt;
    }
    entries.push_back(entry);
  }
  return entries;
}

}  // namespace HistoryFormat
