/*
 * Turns text into numbers, vectors, point lists and dictionaries, and numbers back into text.
 * Numbers are read by ParseNumber, which insists that the whole trimmed piece is consumed; the
 * vector readers cut the text into pieces and hand them to Parse<float>. A piece that does not
 * convert makes the whole vector or point list fail, whereas ToDictionary skips a piece without a
 * colon. Nothing is kept between calls.
 */
#include "data/ConvertTool.h"

#include <charconv>
#include <cmath>

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// A leading "+" is accepted like the usual number readers do; from_chars itself refuses it.
std::string_view WithoutPlus(std::string_view text) {
  // The sign is dropped only when more text follows and that text does not begin with a minus:
  // "+5" becomes "5", while "+" and "+-5" stay as they are and are then refused by from_chars.
  if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
  return text;
}

template <typename T>
std::optional<T> ParseNumber(std::string_view text) {
  text = WithoutPlus(ConvertTool::Trim(text));
  if (text.empty()) return std::nullopt;
  T value{};
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Leftover characters count as failure just as overflow does: "12abc", or "3.5" read as an int,
  // stops before the end of the text.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

template <typename Vector>
std::optional<Vector> ParseVector(std::string_view str, char split, bool haveBrackets) {
  if (haveBrackets) {
    if (str.size() < 2) return std::nullopt;
    str = str.substr(1, str.size() - 2);
  }
  Vector result{};
  std::size_t start = 0;
  for (int i = 0; i < Vector::length(); ++i) {
    // start passes the end of the text only after the last piece has been used. "1,2" read as
    // three numbers sets it to 4 after the 2, past the size of 3, and fails here.
    if (start > str.size()) return std::nullopt;
    std::size_t end = str.find(split, start);
    // With no further separator end is npos, so the length is huge and substr cuts it to what
    // remains.
    std::optional<float> piece = ConvertTool::Parse<float>(str.substr(start, end - start));
    if (!piece) return std::nullopt;
    result[i] = *piece;
    start = end == std::string_view::npos ? str.size() + 1 : end + 1;
  }
  return result;
}

}  // namespace

template <>
std::optional<int> ConvertTool::Parse<int>(std::string_view text) {
  return ParseNumber<int>(text);
}

template <>
std::optional<std::int64_t> ConvertTool::Parse<std::int64_t>(std::string_view text) {
  return ParseNumber<std::int64_t>(text);
}

template <>
std::optional<float> ConvertTool::Parse<float>(std::string_view text) {
  // Infinities and NaN are never meant in authored data and would poison any arithmetic.
  std::optional<float> value = ParseNumber<float>(text);
  if (value && !std::isfinite(*value)) return std::nullopt;
  return value;
}

template <>
std::optional<std::string> ConvertTool::Parse<std::string>(std::string_view text) {
  return std::string(text);
}

std::optional<glm::vec3> ConvertTool::StringToVector3(std::string_view str, char split,
                                                      bool haveBrackets) {
  return ParseVector<glm::vec3>(str, split, haveBrackets);
}

std::optional<glm::vec2> ConvertTool::StringToVector2(std::string_view str, char split,
                                                      bool haveBrackets) {
  return ParseVector<glm::vec2>(str, split, haveBrackets);
}

std::optional<std::vector<glm::vec3>> ConvertTool::StringToVector3Array(std::string_view str,
                                                                        char split,
                                                                        char vectorSplit) {
  std::vector<glm::vec3> points;
  if (str.empty()) return points;
  std::size_t start = 0;
  while (true) {
    std::size_t end = str.find(split, start);
    std::optional<glm::vec3> point = StringToVector3(str.substr(start, end - start), vectorSplit, false);
    // A trailing separator leaves an empty last point, which fails the whole list.
    if (!point) return std::nullopt;
    points.push_back(*point);
    if (end == std::string_view::npos) return points;
    start = end + 1;
  }
}

std::map<std::string, std::string, std::less<>> ConvertTool::ToDictionary(std::string_view content,
                                                                          char splite,
                                                                          char leftTirm,
                                                                          char rightTirm) {
  if (leftTirm != '\0') {
    std::size_t left = content.find(leftTirm);
    if (left != std::string_view::npos) content.remove_prefix(left + 1);
  }
  if (rightTirm != '\0') {
    // Searched after the left cut, so a right mark standing before the left one is not found.
    std::size_t right = content.rfind(rightTirm);
    if (right != std::string_view::npos) content = content.substr(0, right);
  }
  std::map<std::string, std::string, std::less<>> result;
  std::size_t start = 0;
  while (start <= content.size()) {
    std::size_t end = content.find(splite, start);
    std::string_view piece = content.substr(start, end - start);
    // "a:1,b:2:3" split at commas gives a = 1 and b = 2:3; keys and values keep their white space.
    if (std::size_t colon = piece.find(':'); colon != std::string_view::npos)
      result.insert_or_assign(std::string(piece.substr(0, colon)), std::string(piece.substr(colon + 1)));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return result;
}

// The view points into the caller's characters, so it must not outlive them.
std::string_view ConvertTool::Trim(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  return text;
}

std::string ConvertTool::ToText(int value) { return std::to_string(value); }

std::string ConvertTool::ToText(std::int64_t value) { return std::to_string(value); }

std::string ConvertTool::ToText(float value) {
  char buffer[32];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  // to_chars writes no terminating zero, so end sets the length.
  return error == std::errc() ? std::string(buffer, end) : std::string("0");
}
