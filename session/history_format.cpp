// history_format.cpp - escaping and strict reading of history lines.
#include "history_format.h"

#include <cstdint>

#include "utf8_codec.h"

namespace HistoryFormat {

namespace {

// Both directions depend on this test: C0 controls below 0x20 and DEL through the C1 range (0x7F
// to 0x9F) are escaped when written and refused when read raw, so a line break can never split an
// entry.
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
      // An escaped unit skips the control test, so escaped controls and lone surrogates come back
      // exactly as AppendLine wrote them.
      entry.push_back(static_cast<char16_t>(unit));
      i += 6;
      continue;
    }
    const Utf8Codec::Sequence got = Utf8Codec::Decode(line.substr(i));
    const uint32_t code = got.code;
    if (got.status != Utf8Codec::Status::Complete) {
      reason = "invalid UTF-8";
      return false;
    }
    if (IsControl(code)) {
      reason = "a control character";
      return false;
    }
    Utf8Codec::AppendUtf16(code, entry);
    i += got.length;
    // Stops reading once the entry is over the limit, so an overlong line costs no more than the
    // limit; the check below reports it, and it also catches overflow from escapes.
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
  size_t i = 0;
  while (i < entry.size()) {
    const char32_t code = Utf8Codec::NextCodePoint(entry, i);
    if (code == u'\\') {
      out += "\\\\";
    } else if (IsControl(code) || (code >= 0xD800 && code <= 0xDFFF)) {
      AppendEscape(code, out);  // half a pair has no UTF-8 form
    } else {
      Utf8Codec::Append(code, out);
    }
  }
  out.push_back('\n');
}

// Because the last character is checked first, every find below succeeds; otherwise npos + 1 would
// wrap to 0 and the loop would never advance.
std::optional<std::vector<std::u16string>> Parse(std::string_view contents, std::string& reason) {
  std::vector<std::u16string> entries;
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
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty()) continue;
    if (!ParseLine(line, entry, reason)) {
      reason = "line " + std::to_string(lineNumber) + " holds " + reason;
      return std::nullopt;
    }
    entries.push_back(entry);
  }
  return entries;
}

}  // namespace HistoryFormat
