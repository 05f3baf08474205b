#pragma once
#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

// Text conversions shared by the tables and the profile. Tables and the profile keep every
// value as text and convert on each read, so these run on every lookup and allocate only for
// the result.
//
// Lists are written as elements joined by a separator. An empty text is no list at all, and a
// non-empty text always has at least one element, so "no list" and "an empty list" are the
// same thing here: an empty vector.
class ConvertTool {
 public:
  // Culture-independent conversion of one value: a decimal integer or a decimal number with
  // "." as the point, surrounding white space allowed, nothing else. Nothing when it does not
  // convert (including the empty text); the text type always converts.
  template <typename T>
  static std::optional<T> Parse(std::string_view text);

  // The text split at `split`, each piece converted. The empty text gives the empty list;
  // nothing when a piece does not convert (an empty piece never converts to a number).
  template <typename T>
  static std::optional<std::vector<T>> StringToAnyTypeArray(std::string_view str, char split) {
    std::vector<T> result;
    if (str.empty()) return result;
    std::size_t start = 0;
    while (true) {
      std::size_t end = str.find(split, start);
      std::optional<T> piece = Parse<T>(str.substr(start, end - start));
      if (!piece) return std::nullopt;
      result.push_back(std::move(*piece));
      if (end == std::string_view::npos) return result;
      start = end + 1;
    }
  }

  // The elements' texts with `split` between them; the empty list gives the empty text.
  template <typename T>
  static std::string AnyTypeArrayToString(const std::vector<T>& array, std::string_view split) {
    std::string result;
    for (std::size_t i = 0; i < array.size(); ++i) {
      if (i > 0) result += split;
      result += ToText(array[i]);
    }
    return result;
  }

  template <typename T>
  static std::vector<std::string> AnyTypeArrayToStringArray(const std::vector<T>& array) {
    std::vector<std::string> result;
    result.reserve(array.size());
    for (const T& item : array) result.push_back(ToText(item));
    return result;
  }

  template <typename T>
  static std::vector<T> AnyTypeArrayAddItem(std::vector<T> array, T item) {
    array.push_back(std::move(item));
    return array;
  }

  template <typename T>
  static bool AnyTypeArrayContainItem(const std::vector<T>& array, const T& item) {
    return std::find(array.begin(), array.end(), item) != array.end();
  }

  // Removes every element equal to `item`.
  template <typename T>
  static std::vector<T> AnyTypeArrayRemoveItem(std::vector<T> array, const T& item) {
    array.erase(std::remove(array.begin(), array.end(), item), array.end());
    return array;
  }

  // An index outside the list leaves it unchanged.
  template <typename T>
  static std::vector<T> AnyTypeArrayRemoveItemByIndex(std::vector<T> array, int index) {
    if (index >= 0 && index < static_cast<int>(array.size())) array.erase(array.begin() + index);
    return array;
  }

  // With `haveBrackets` the first and last characters are dropped first; then the first three
  // (two) pieces are x, y (and z). Nothing when a piece is missing or does not convert.
  static std::optional<glm::vec3> StringToVector3(std::string_view str, char split,
                                                  bool haveBrackets);
  static std::optional<glm::vec2> StringToVector2(std::string_view str, char split,
                                                  bool haveBrackets);
  // Points separated by `split`, each read with StringToVector3(piece, vectorSplit, false).
  static std::optional<std::vector<glm::vec3>> StringToVector3Array(std::string_view str,
                                                                    char split, char vectorSplit);

  // Drops everything up to the first `leftTirm` and from the last `rightTirm` (a zero
  // character skips that step), then reads "key:value" pieces separated by `splite`. The value
  // is everything after the first ":", so values may hold colons; a piece without one is
  // skipped. Later keys overwrite earlier ones.
  static std::map<std::string, std::string, std::less<>> ToDictionary(std::string_view content,
                                                                      char splite, char leftTirm,
                                                                      char rightTirm);

  static std::string_view Trim(std::string_view text);

  // Shortest text that reads back to the same value.
  static std::string ToText(int value);
  static std::string ToText(std::int64_t value);
  static std::string ToText(float value);
  static const std::string& ToText(const std::string& value) { return value; }
};

template <>
std::optional<int> ConvertTool::Parse<int>(std::string_view text);
template <>
std::optional<std::int64_t> ConvertTool::Parse<std::int64_t>(std::string_view text);
template <>
std::optional<float> ConvertTool::Parse<float>(std::string_view text);
template <>
std::optional<std::string> ConvertTool::Parse<std::string>(std::string_view text);
