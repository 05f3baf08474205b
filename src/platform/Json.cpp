#include "platform/Json.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/Log.h"

namespace orvik::JsonText {
namespace {

// Read with wider numbers than the game keeps, so that a number too big for a float reaches
// us as a value and costs only its own field instead of failing the whole document.
using WideJson = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool,
                                      std::int64_t, std::uint64_t, long double>;

// Builds the game's tree from the reader's events. It refuses nesting past kMaxDepth (the
// writer and the destructor recurse, so a hostile document could otherwise exhaust the stack)
// and drops a number that has no float form, with a log line naming its place.
class TreeBuilder {
 public:
  TreeBuilder(Json& root, std::string_view what) : root(root), what(what) {}

  bool null() { return Put(Json(nullptr)); }
  bool boolean(bool value) { return Put(Json(value)); }
  bool number_integer(std::int64_t value) {
    if (value >= std::numeric_limits<std::int32_t>::min() && value <= std::numeric_limits<std::int32_t>::max())
      return Put(Json(static_cast<std::int32_t>(value)));
    return Put(Json(static_cast<float>(value)));
  }
  bool number_unsigned(std::uint64_t value) {
    if (value <= std::numeric_limits<std::uint32_t>::max()) return Put(Json(static_cast<std::uint32_t>(value)));
    return Put(Json(static_cast<float>(value)));
  }
  bool number_float(long double value, const std::string& text) {
    float number = 0.0f;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error == std::errc::result_out_of_range && std::fabs(value) < 1.0L) {
      number = static_cast<float>(value);  // too small: it reads as zero or a denormal
    } else if (error != std::errc{} || end != text.data() + text.size()) {
      Log::Error(what, ": ", Where(), " holds ", text, ", which is out of range; it is left out");
      ++dropped;
      return PutInArrayOnly(Json(nullptr));
    }
    return Put(Json(number));
  }
  bool string(std::string& value) { return Put(Json(std::move(value))); }
  bool binary(WideJson::binary_t&) { return Put(Json(nullptr)); }
  bool start_object(std::size_t) { return Open(Json::object()); }
  bool start_array(std::size_t) { return Open(Json::array()); }
  bool key(std::string& name) {
    pendingKey = std::move(name);
    return true;
  }
  bool end_object() { return Close(); }
  bool end_array() { return Close(); }

  template <typename Exception>
  bool parse_error(std::size_t, const std::string&, const Exception& error) {
    message = error.what();
    return false;
  }

  std::string message;
  int dropped = 0;

 private:
  bool Open(Json container) {
    if (open.size() >= kMaxDepth) {
      message = "nested deeper than " + std::to_string(kMaxDepth) + " levels";
      return false;
    }
    Json* placed = Place(std::move(container));
    open.push_back(placed);
    return true;
  }
  bool Close() {
    open.pop_back();
    return true;
  }
  bool Put(Json value) {
    Place(std::move(value));
    return true;
  }
  // A dropped member is simply absent, so a caller's default stands in for it; a dropped
  // element keeps its place as null, so the elements after it keep their positions.
  bool PutInArrayOnly(Json value) {
    if (open.empty() || open.back()->is_array()) Place(std::move(value));
    return true;
  }
  Json* Place(Json value) {
    if (open.empty()) {
      root = std::move(value);
      return &root;
    }
    Json& container = *open.back();
    if (container.is_array()) {
      container.push_back(std::move(value));
      return &container.back();
    }
    Json& member = container[pendingKey];
    member = std::move(value);
    return &member;
  }
  std::string Where() const {
    if (open.empty()) return "the document";
    if (open.back()->is_array()) return "element " + std::to_string(open.back()->size()) + " of a list";
    return "\"" + pendingKey + "\"";
  }

  Json& root;
  std::string_view what;
  std::vector<Json*> open;
  std::string pendingKey;
};

const Json* Member(const Json& object, std::string_view key) {
  if (!object.is_object()) return nullptr;
  const auto found = object.find(key);
  return found == object.end() ? nullptr : &*found;
}

}  // namespace

std::optional<Json> Parse(std::string_view text, std::string_view what, int* droppedValues) {
  // The library takes a NUL byte for the end of the text and would ignore whatever follows.
  if (const auto nul = text.find('\0'); nul != std::string_view::npos) {
    Log::Error(what, ": not valid JSON: a NUL byte at offset ", nul);
    return std::nullopt;
  }
  Json result;
  TreeBuilder builder(result, what);
  if (!WideJson::sax_parse(text.begin(), text.end(), &builder)) {
    Log::Error(what, ": not valid JSON: ", builder.message);
    return std::nullopt;
  }
  if (droppedValues) *droppedValues = builder.dropped;
  return result;
}

std::string Dump(const Json& value) {
  // Text from outside may hold broken UTF-8; it is written with replacement marks rather
  // than letting the writer throw.
  return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::optional<std::int32_t> ToInt(const Json& value) {
  if (value.is_number_unsigned()) {
    const auto number = value.get<std::uint32_t>();
    if (number > static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max())) return std::nullopt;
    return static_cast<std::int32_t>(number);
  }
  if (value.is_number_integer()) return value.get<std::int32_t>();
  return std::nullopt;
}

std::int32_t GetInt(const Json& object, std::string_view key, std::int32_t fallback) {
  const Json* member = Member(object, key);
  return member ? ToInt(*member).value_or(fallback) : fallback;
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
