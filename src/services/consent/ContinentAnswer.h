#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The country look-up's answer: a JSON object whose fields are all text. Only the continent
// and the country are used.
struct ContinentAnswer {
  std::string continent;
  std::string country;
};

// Far more than the record's fifteen short fields need.
inline constexpr std::size_t kMaxContinentAnswerBytes = 8 * 1024;
// A continent's or country's name is short; a longer one is no name.
inline constexpr std::size_t kMaxPlaceNameChars = 64;

// The continent and country, or nothing when the answer is not an object, any field of the
// record is there but is not text, the continent is missing, or a name is too long. Nothing
// here throws: whatever the text, the worst it can mean is "unknown".
std::optional<ContinentAnswer> ParseContinentAnswer(std::string_view text);
