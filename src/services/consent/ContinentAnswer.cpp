/*
 * Turns the look-up's raw text into a checked record: size, JSON shape and field types are tested
 * first, and the two names are copied out only then.
 */
#include "services/consent/ContinentAnswer.h"

#include <array>

#include "platform/Json.h"

using namespace orvik;

namespace {

constexpr std::array<std::string_view, 15> kRecordFields{
    "businessName", "businessWebsite", "city", "continent", "country", "countryCode", "ipName", "ipType",
    "isp",          "lat",             "lon",  "org",       "query",   "region",      "status"};

}  // namespace

std::optional<ContinentAnswer> ParseContinentAnswer(std::string_view text) {
  if (text.size() > kMaxContinentAnswerBytes) return std::nullopt;
  const std::optional<Json> answer = JsonText::Parse(text, "the country look-up's answer");
  if (!answer || !answer->is_object()) return std::nullopt;
  // A listed field may be absent, but one that is present as a number, such as "lat": 48.1,
  // rejects the whole answer.
  for (std::string_view field : kRecordFields) {
    const auto member = answer->find(std::string(field));
    if (member != answer->end() && !member->is_string()) return std::nullopt;
  }
  const auto continent = answer->find("continent");
  // Only the continent is required; a missing country does not end the parse here.
  if (continent == answer->end()) return std::nullopt;
  ContinentAnswer parsed{continent->get<std::string>(), JsonText::GetString(*answer, "country")};
  if (parsed.continent.size() > kMaxPlaceNameChars || parsed.country.size() > kMaxPlaceNameChars) return std::nullopt;
  return parsed;
}
