// json_line.h - one JSON string per line, for --json.
//
// JSON is the exact way to pass any character, including the control
// characters the notation reads as operators and line breaks, which a plain
// line cannot hold.
#pragma once

#include <string>
#include <string_view>

namespace PelmorCli {

// Decodes a line that holds one JSON string (white space around it allowed)
// into UTF-8. Returns false and a short reason when it is anything else.
bool DecodeJsonLine(std::string_view line, std::string& text, std::string& reason);

// Appends `text` (valid UTF-8) as a JSON string.
void AppendJsonString(std::string_view text, std::string& out);

}  // namespace PelmorCli
