#pragma once
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/Json.h"
#include "platform/Log.h"

class ExtensionClass {
 public:
  static bool ToBool(int value) { return value == 1; }
  // Exactly "true": the text form is case-sensitive, unlike table flags.
  static bool ToBool(std::string_view value) { return value == "true"; }

  // The value under `key` when it holds a T; otherwise a warning and T's default. A null map
  // gives the default too. The flag is accepted for callers that pass it; it changes nothing.
  template <typename T>
  static T Get(const orvik::Json* map, std::string_view key, bool useDefaultIfNotExist = true) {
    (void)useDefaultIfNotExist;
    if (!map || !map->is_object()) return T{};
    auto found = map->find(key);
    if (found == map->end()) {
      orvik::Log::Warning("Can't find key <", key, ">");
      return T{};
    }
    if (!Holds<T>(*found)) {
      orvik::Log::Warning("Invalid type");
      return T{};
    }
    return found->template get<T>();
  }

 private:
  template <typename T>
  static bool Holds(const orvik::Json& value) {
    if constexpr (std::is_same_v<T, bool>) return value.is_boolean();
    else if constexpr (std::is_integral_v<T>) return value.is_number_integer();
    else if constexpr (std::is_floating_point_v<T>) return value.is_number_float();
    else if constexpr (std::is_same_v<T, std::string>) return value.is_string();
    else return value.is_object();
  }
};
