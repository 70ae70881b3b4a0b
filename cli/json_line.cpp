// json_line.cpp - the JSON library does the parsing; nothing hand-written.
#include "json_line.h"

#include <nlohmann/json.hpp>

namespace PelmorCli {

// The parser throws parse_error on bad syntax, and e.byte gives the byte position where it
// stopped. Valid JSON of another kind, such as 42 or [], is refused by its type name.
bool DecodeJsonLine(std::string_view line, std::string& text, std::string& reason) {
  nlohmann::json value;
  try {
    value = nlohmann::json::parse(line);
  } catch (const nlohmann::json::parse_error& e) {
    reason = "not a JSON string (syntax error at byte " + std::to_string(e.byte) + ")";
    return false;
  }
  if (!value.is_string()) {
    reason = std::string("not a JSON string (a JSON ") + value.type_name() + ")";
    return false;
  }
  text = std::move(value.get_ref<std::string&>());
  return true;
}

void AppendJsonString(std::string_view text, std::string& out) {
  // dump() quotes the text and escapes control characters and quotes, leaving other non-ASCII
  // characters as UTF-8 bytes; by default it throws on invalid UTF-8.
  out.append(nlohmann::json(text).dump());
}

}  // namespace PelmorCli
