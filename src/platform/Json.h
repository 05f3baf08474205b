#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace orvik {

// The game's JSON: numbers written without a decimal point are 32-bit integers, numbers with
// one are single-precision floats, and floats are written back with their decimal point, so
// a document read and written again keeps the types the profile depends on. Object members
// keep the order they were written in. Floats are written in the shortest form that reads
// back to the same float; from a million up or below 0.0001 that is the exponent form
// ("1.6777216e+07"), which reads as a float too. An integer past the 32-bit range reads as a
// float, and a positive one is held unsigned, so read integers through GetInt. Non-finite
// floats have no JSON form and are written as null.
using Json = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool,
                                  std::int32_t, std::uint32_t, float>;

namespace JsonText {

// Deeper nesting than this is refused: no document of the game comes near it.
inline constexpr std::size_t kMaxDepth = 64;

// Parses a whole document; on a syntax error or nesting past kMaxDepth logs `what` and the
// reason and returns nothing. A number too large for a float is logged and left out (an
// element of a list becomes null); `droppedValues` then counts them. Never throws.
std::optional<Json> Parse(std::string_view text, std::string_view what, int* droppedValues = nullptr);

// One line, no extra spaces.
std::string Dump(const Json& value);

// The value as a 32-bit integer: nothing for another type or an integer past the int32 range.
std::optional<std::int32_t> ToInt(const Json& value);

// Typed reads that never throw: a missing member or one of another type gives the fallback.
// GetFloat takes an integer as well (a table may write 5 for 5.0); GetInt takes no float and
// no integer past the int32 range.
std::int32_t GetInt(const Json& object, std::string_view key, std::int32_t fallback = 0);
float GetFloat(const Json& object, std::string_view key, float fallback = 0.0f);
bool GetBool(const Json& object, std::string_view key, bool fallback = false);
std::string GetString(const Json& object, std::string_view key, std::string_view fallback = {});

}  // namespace JsonText
}  // namespace orvik
