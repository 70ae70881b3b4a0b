// corpus_io.cpp - the escaped one-line-per-entry format of the corpus files.
#include "corpus_io.h"

#include <cstdio>
#include <fstream>
#include <stdexcept>

namespace Corpus {
namespace {

// One hex digit in either case to its value from 0 to 15; -1 marks a character that makes the
// escape malformed.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A missing or unreadable file throws an error naming the path, so a bad path never reads as an
// empty corpus.
std::ifstream OpenOrThrow(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot open " + path);
  return in;
}

}  // namespace

std::string Escape(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char16_t c : text) {
    if (c == u'\\') {
      out += "\\\\";
    } else if (c >= 0x20 && c <= 0x7E && c != u'#') {
      out.push_back(static_cast<char>(c));
    } else {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04X", static_cast<unsigned>(c));
      out += buf;
    }
  }
  return out;
}

std::u16string Unescape(std::string_view line) {
  std::u16string out;
  out.reserve(line.size());
  for (size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (c == '\\' && i + 1 < line.size() && line[i + 1] == '\\') {
      out.push_back(u'\\');
      ++i;
      continue;
    }
    // i + 5 < size makes sure all four digits exist; an escape that is cut short or holds a
    // non-hex digit falls through and is kept byte by byte.
    if (c == '\\' && i + 5 < line.size() && line[i + 1] == 'u') {
      int value = 0;
      bool ok = true;
      for (size_t k = i + 2; k < i + 6; ++k) {
        const int d = HexValue(line[k]);
        ok = ok && d >= 0;
        value = value * 16 + (d < 0 ? 0 : d);
      }
      if (ok) {
        out.push_back(static_cast<char16_t>(value));
        i += 5;
        continue;
      }
    }
    // Each byte is widened on its own, so a byte above 0x7F becomes the code unit with the same
    // number instead of being decoded as UTF-8.
    out.push_back(static_cast<unsigned char>(c));
  }
  return out;
}

std::vector<std::u16string> ReadExpressions(const std::string& path) {
  std::ifstream in = OpenOrThrow(path);
  std::vector<std::u16string> expressions;
  std::string line;
  while (std::getline(in, line)) {
    // Expression files carry no escapes: each byte becomes one code unit unchanged.
    if (line.empty() || line[0] == '#') continue;
    expressions.emplace_back(line.begin(), line.end());
  }
  return expressions;
}

std::vector<RecordedCase> ReadRecordedCases(const std::string& path) {
  std::ifstream in = OpenOrThrow(path);
  std::vector<RecordedCase> cases;
  std::string line;
  while (std::getline(in, line)) {
    // A blank line is not skipped here, unlike in ReadExpressions: it has no tab, so it throws.
    if (!line.empty() && line[0] == '#') continue;
    const size_t tab = line.find('\t');
    if (tab == std::string::npos) throw std::runtime_error("no tab in a line of " + path);
    cases.push_back({Unescape(std::string_view(line).substr(0, tab)),
                     Unescape(std::string_view(line).substr(tab + 1))});
  }
  return cases;
}

void WriteRecordedCases(const std::string& path, const std::vector<RecordedCase>& cases,
                        std::string_view header) {
  // Binary mode keeps "\n" line ends on every platform. The header is written as given, so each of
  // its lines must begin with "#" and end with a newline, or reading the file back fails.
  std::ofstream out(path, std::ios::binary);
  if (!out) throw std::runtime_error("cannot write " + path);
  out << header;
  for (const RecordedCase& c : cases) out << Escape(c.expression) << '\t' << Escape(c.result) << '\n';
}

}  // namespace Corpus
