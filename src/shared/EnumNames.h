#pragma once
#include <array>
#include <optional>
#include <string_view>
#include <utility>

// Tables and the profile name enumeration members by their text ("Coin", "LimitTime"), so
// every enumeration that is read from text lists its members once, next to its definition:
//
//   template <> struct EnumNames<MissionType> {
//     static constexpr std::array<std::pair<MissionType, std::string_view>, 8> members{{...}};
//   };
template <typename E>
struct EnumNames;

// The member named exactly `name` (case-sensitive), or nothing.
template <typename E>
std::optional<E> ParseEnum(std::string_view name) {
  for (const auto& [value, text] : EnumNames<E>::members)
    if (text == name) return value;
  return std::nullopt;
}

// The member's name, or the empty text for a value that names no member.
template <typename E>
std::string_view EnumName(E value) {
  for (const auto& [member, text] : EnumNames<E>::members)
    if (member == value) return text;
  return {};
}
