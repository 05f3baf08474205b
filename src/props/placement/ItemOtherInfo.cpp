#include "props/placement/ItemOtherInfo.h"

#include <optional>

#include "data/ConvertTool.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "props/pickups/RandomProp.h"

using namespace orvik;

void ItemOtherInfo::SetOtherInfoOfTrans(Node& item, std::string_view info) {
  RandomProp* box = item.GetComponent<RandomProp>();
  if (!box) return;
  box->id = 0;
  box->propId = 0;
  if (info.empty()) return;
  const std::size_t split = info.find('&');
  const std::optional<int> id = ConvertTool::Parse<int>(info.substr(0, split));
  const std::optional<int> prop =
      split == std::string_view::npos ? std::optional<int>(0) : ConvertTool::Parse<int>(info.substr(split + 1));
  if (!id || !prop) {
    Log::Error("ItemOtherInfo: \"", info, "\" on ", item.Name(), " is no \"id&prop\"; the box draws its prop");
    return;
  }
  box->id = *id;
  box->propId = *prop;
}
