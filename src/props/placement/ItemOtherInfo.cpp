/*
 * Turns the text laid with an item into fields of the item's component. A tutorial mark goes
 * through SetGuideStep, a prop box is parsed in SetOtherInfoOfTrans itself, and an item with
 * neither component is left as it is.
 */
#include "props/placement/ItemOtherInfo.h"

#include <optional>

#include "data/ConvertTool.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "props/pickups/GuideItem.h"
#include "props/pickups/RandomProp.h"

using namespace orvik;

namespace {

// A tutorial mark's text is its id and its lesson: "0&2" teaches the held prop.
void SetGuideStep(GuideItem& mark, std::string_view info) {
  const std::size_t split = info.find('&');
  const std::optional<int> step =
      split == std::string_view::npos ? std::nullopt : ConvertTool::Parse<int>(info.substr(split + 1));
  const auto lesson = step ? std::optional<GameGuideStep>(static_cast<GameGuideStep>(*step)) : std::nullopt;
  // The cast takes any number, so the enum's name table is the range check: a number without a
  // name there is refused like unreadable text.
  if (!lesson || EnumName(*lesson).empty()) {
    Log::Error("ItemOtherInfo: \"", info, "\" on ", mark.GetNode().Name(), " is no \"id&step\" of a lesson; the mark teaches nothing");
    mark.GetNode().SetActive(false);
    return;
  }
  mark.curStep = *lesson;
}

}  // namespace

void ItemOtherInfo::SetOtherInfoOfTrans(Node& item, std::string_view info) {
  if (GuideItem* mark = item.GetComponent<GuideItem>()) {
    SetGuideStep(*mark, info);
    return;
  }
  RandomProp* box = item.GetComponent<RandomProp>();
  if (!box) return;
  box->id = 0;
  box->propId = 0;
  if (info.empty()) return;
  const std::size_t split = info.find('&');
  const std::optional<int> id = ConvertTool::Parse<int>(info.substr(0, split));
  // A text without "&" is accepted: "7" gives id 7 and prop 0, the same prop value an empty text
  // leaves.
  const std::optional<int> prop =
      split == std::string_view::npos ? std::optional<int>(0) : ConvertTool::Parse<int>(info.substr(split + 1));
  // Both numbers are checked before either is stored, so a half-readable text leaves id and propId
  // at 0.
  if (!id || !prop) {
    Log::Error("ItemOtherInfo: \"", info, "\" on ", item.Name(), " is no \"id&prop\"; the box draws its prop");
    return;
  }
  box->id = *id;
  box->propId = *prop;
}
