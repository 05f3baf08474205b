#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "data/tables/IData.h"
#include "data/tables/ItemContentStru.h"
#include "platform/Singleton.h"

// Item groups laid one after another along the track. "Content" lists a group's items
// separated by "|"; an item's fields are separated by "^": pooled object name, position
// ("x* y* z": lateral offset, height, distance along the group), rotation ("x* y* z* w"),
// then optionally scale ("x* y* z") and other info (copied as it is).
class ItemGroupData : public IData, public orvik::SingletonBase<ItemGroupData> {
 public:
  ItemGroupData() : IData("Data/ItemGroupData") {}
  using IData::RefreshData;

  const std::string& GetContent(int id) { return GetProperty("Content", id); }
  const std::string& GetNode(int id) { return GetProperty("Note", id); }
  // The group's items in authored order; an empty group logs "no content".
  std::vector<ItemContentStru> GetContentList(int id);
  // The distance of the group's last item.
  float GetGroupLen(int id);

  // Reads one "Content" text; `where` names it in log lines. An item whose numbers do not
  // read is logged and left out.
  static std::vector<ItemContentStru> ParseContent(std::string_view content, std::string_view where);
};
