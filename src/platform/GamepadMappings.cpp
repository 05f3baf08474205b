/*
 * Turns the text of a player's mapping file into a list of checked lines. Parse cuts the text into
 * lines, trims them, passes over blanks and "#" comments, and hands the rest to Problem, whose
 * answer is either empty (keep the line) or the reason that goes into the log. Only the shape of a
 * line is checked here, not whether its binding names mean anything. A bad line costs just itself,
 * and the lines after it are still read.
 */
#include "platform/GamepadMappings.h"

#include <algorithm>
#include <cctype>

#include "platform/Log.h"

namespace orvik {
namespace {

// A longer line is no pad's mapping; it would only make the log line unreadable.
constexpr std::size_t kMaxLineLength = 4096;
constexpr std::size_t kGuidLength = 32;

// The result is a view into the caller's text. The casts matter because std::isspace is undefined
// for negative values, which a plain char can hold for bytes from 0x80 on.
std::string_view Trim(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

bool IsGuid(std::string_view field) {
  // This word stands in place of the digits, so it has to be let through before the length test.
  if (field == "xinput") return true;
  return field.size() == kGuidLength &&
         std::all_of(field.begin(), field.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
}

// Why the line is not a mapping; empty when it is one.
std::string Problem(std::string_view line) {
  if (line.size() > kMaxLineLength) return "longer than " + std::to_string(kMaxLineLength) + " characters";
  // Trim has already removed a "\r" or tab at the ends, so this refuses only those inside the
  // line. Bytes from 0x80 on pass thanks to the unsigned cast, so a UTF-8 pad name is accepted.
  if (std::any_of(line.begin(), line.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; }))
    return "it holds a control character";
  std::vector<std::string_view> fields;
  // Empty fields are kept: "a,b,c:d," gives four fields, the last one empty.
  for (std::size_t start = 0;;) {
    const std::size_t comma = line.find(',', start);
    fields.push_back(line.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  if (fields.size() < 3) return "it needs a GUID, a name and at least one binding, separated by commas";
  if (!IsGuid(fields[0])) return "'" + std::string(fields[0]) + "' is not a 32-digit hexadecimal GUID";
  if (Trim(fields[1]).empty()) return "the pad has no name";
  int bindings = 0;
  for (std::size_t i = 2; i < fields.size(); ++i) {
    if (fields[i].empty()) continue;  // the format ends every line with a comma
    const std::size_t colon = fields[i].find(':');
    // Only the first colon counts: ":b0" and "a:" are refused, while "a:b:c" passes.
    if (colon == 0 || colon == std::string_view::npos || colon + 1 == fields[i].size())
      return "'" + std::string(fields[i]) + "' is not name:binding";
    ++bindings;
  }
  // "xinput,Pad," gets this far with three fields, because its last one is empty and was not
  // counted.
  if (bindings == 0) return "it binds nothing";
  return {};
}

}  // namespace

std::vector<std::string> GamepadMappings::Parse(std::string_view text) {
  std::vector<std::string> mappings;
  int lineNumber = 0;
  while (!text.empty()) {
    // Counted before blanks and comments are skipped, so the logged number matches what a text
    // editor shows.
    ++lineNumber;
    const std::size_t end = text.find('\n');
    std::string_view line = Trim(text.substr(0, end));
    // Without a final newline the whole rest is consumed, which ends the loop. `line` stays valid
    // because only the view moves, not the characters.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (line.empty() || line.front() == '#') continue;
    if (std::string problem = Problem(line); !problem.empty()) {
      Log::Warning(kFileName, " line ", lineNumber, " is skipped: ", problem);
      continue;
    }
    mappings.emplace_back(line);
  }
  return mappings;
}

}  // namespace orvik
