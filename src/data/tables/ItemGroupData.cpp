/*
 * Parses the text of an item group into placed items and derives the group's length from them.
 * ParseContent cuts the text at "|" into items and each item at "^" into fields, whose vectors are
 * joined by "*". GetContentList feeds it a table cell, and GetGroupLen parses that cell again on
 * every call.
 */
#include "data/tables/ItemGroupData.h"

#include <optional>

#include "data/ConvertTool.h"
#include "platform/Log.h"

using namespace orvik;

namespace {

std::vector<std::string_view> Fields(std::string_view text, char separator) {
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  while (true) {
    std::size_t end = text.find(separator, start);
    fields.push_back(text.substr(start, end - start));
    if (end == std::string_view::npos) return fields;
    start = end + 1;
  }
}

std::optional<glm::quat> ParseRotation(std::string_view text) {
  // A blank rotation means none, which is the identity quaternion.
  if (ConvertTool::Trim(text).empty()) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  std::vector<std::string_view> parts = Fields(text, '*');
  if (parts.size() < 4) return std::nullopt;
  float xyzw[4];
  for (int i = 0; i < 4; ++i) {
    std::optional<float> value = ConvertTool::Parse<float>(parts[i]);
    if (!value) return std::nullopt;
    xyzw[i] = *value;
  }
  // The text gives x, y, z, w but the constructor takes w first: "0*0*0*1" is the identity.
  return glm::quat(xyzw[3], xyzw[0], xyzw[1], xyzw[2]);
}

}  // namespace

std::vector<ItemContentStru> ItemGroupData::ParseContent(std::string_view content, std::string_view where) {
  std::vector<ItemContentStru> items;
  // Without this return, Fields would yield one empty piece and log it as a bad item.
  if (content.empty()) {
    Log::Error(where, ": no content");
    return items;
  }
  for (std::string_view itemText : Fields(content, '|')) {
    std::vector<std::string_view> fields = Fields(itemText, '^');
    ItemContentStru item;
    std::optional<glm::vec3> position =
        fields.size() >= 2 ? ConvertTool::StringToVector3(fields[1], '*', false) : std::nullopt;
    std::optional<glm::quat> rotation =
        fields.size() >= 3 ? ParseRotation(fields[2]) : std::nullopt;
    // Preset to 1 so that a left-out or blank scale passes the check below; only text that does
    // not convert empties it.
    std::optional<glm::vec3> scale = glm::vec3(1.0f);
    if (fields.size() >= 4 && !ConvertTool::Trim(fields[3]).empty())
      scale = ConvertTool::StringToVector3(fields[3], '*', false);
    if (!position || !rotation || !scale) {
      Log::Error(where, ": item \"", itemText, "\" needs a name, a position, a rotation and an optional scale");
      // Drops just this item; the others in the group are kept.
      continue;
    }
    item.prefabName = fields[0];
    item.pos = *position;
    item.rotate = *rotation;
    item.scale = *scale;
    if (fields.size() >= 5) item.otherInfo = fields[4];
    items.push_back(std::move(item));
  }
  return items;
}

std::vector<ItemContentStru> ItemGroupData::GetContentList(int id) {
  return ParseContent(GetContent(id), FileName + " group " + std::to_string(id));
}

float ItemGroupData::GetGroupLen(int id) {
  std::vector<ItemContentStru> items = GetContentList(id);
  // Takes the last item in text order, not the farthest: items at z 5, 20 and 40 give 40 because
  // 40 is listed last.
  return items.empty() ? 0.0f : items.back().pos.z;
}
