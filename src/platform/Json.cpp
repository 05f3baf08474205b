#include "platform/Json.h"

#include <limits>

#include "platform/Log.h"

namespace orvik::JsonText {
namespace {

// The library's own tree builder, kept from throwing, with the parser's message saved so
// that the log line can say what was wrong and where.
class TreeBuilder : public nlohmann::detail::json_sax_dom_parser<Json> {
 public:
  explicit TreeBuilder(Json& result) : json_sax_dom_parser(result, false) {}

  template <typename Exception>
  bool parse_error(std::size_t position, const std::string& token, const Exception& error) {
    message = error.what();
    return json_sax_dom_parser::parse_error(position, token, error);
  }

  std::string message;
};

const Json* Member(const Json& object, std::string_view key) {
  if (!object.is_object()) return nullptr;
  const auto found = object.find(key);
  return found == object.end() ? nullptr : &*found;
}

}  // namespace

std::optional<Json> Parse(std::string_view text, std::string_view what) {
  // The library takes a NUL byte for the end of the text and would ignore whatever follows.
  if (const auto nul = text.find('\0'); nul != std::string_view::npos) {
    Log::Error(what, ": not valid JSON: a NUL byte at offset ", nul);
    return std::nullopt;
  }
  Json result;
  TreeBuilder builder(result);
  if (!Json::sax_parse(text.begin(), text.end(), &builder)) {
    Log::Error(what, ": not valid JSON: ", builder.message);
    return std::nullopt;
  }
  return result;
}

std::string Dump(const Json& value) {
  // Text from outside may hold broken UTF-8; it is written with replacement marks rather
  // than letting the writer throw.
  return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::int32_t GetInt(const Json& object, std::string_view key, std::int32_t fallback) {
  const Json* member = Member(object, key);
  if (!member) return fallback;
  if (member->is_number_unsigned()) {
    const auto value = member->get<std::uint32_t>();
    return value <= static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max())
               ? static_cast<std::int32_t>(value)
               : fallback;
  }
  return member->is_number_integer() ? member->get<std::int32_t>() : fallback;
}

float GetFloat(const Json& object, std::string_view key, float fallback) {
  const Json* member = Member(object, key);
  return member && member->is_number() ? member->get<float>() : fallback;
}

bool GetBool(const Json& object, std::string_view key, bool fallback) {
  const Json* member = Member(object, key);
  return member && member->is_boolean() ? member->get<bool>() : fallback;
}

std::string GetString(const Json& object, std::string_view key, std::string_view fallback) {
  const Json* member = Member(object, key);
  return member && member->is_string() ? member->get<std::string>() : std::string(fallback);
}

}  // namespace orvik::JsonText
