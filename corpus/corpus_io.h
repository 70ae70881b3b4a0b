// corpus_io.h - reading and writing the expression files of this folder.
//
// The files are plain ASCII, one entry a line, so that they diff well and
// can be read by other tools (the command-line throughput run feeds
// typical.txt to the filter as it is). Characters that would break a line or
// are not printable ASCII are written as "\uXXXX" and a backslash as "\\",
// which keeps the control characters the engine treats as operators exact.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Corpus {

// Printable ASCII stays, "\" becomes "\\", everything else "\uXXXX"; so
// does "#", which marks a comment line.
std::string Escape(std::u16string_view text);
// The inverse of Escape; a malformed escape is kept as it stands.
std::u16string Unescape(std::string_view line);

// The expressions of a corpus file: one per line, as typed (no escapes).
// Blank lines and lines starting with "#" are skipped.
std::vector<std::u16string> ReadExpressions(const std::string& path);

// A recorded case: an expression and the result text it must give.
struct RecordedCase {
  std::u16string expression;
  std::u16string result;
};

// Lines "escaped expression<TAB>escaped result"; "#" lines are comments.
std::vector<RecordedCase> ReadRecordedCases(const std::string& path);
void WriteRecordedCases(const std::string& path, const std::vector<RecordedCase>& cases,
                        std::string_view header);

}  // namespace Corpus
