#include "data/tables/BuySkillData.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "data/ConvertTool.h"
#include "platform/Log.h"

int BuySkillData::GetJewelCost(int id) {
  if (GetBuyType(id) != "Jewel") return 0;
  const std::string& text = GetCost(id);
  const std::optional<float> cost = ConvertTool::Parse<float>(text);
  if (!cost || *cost <= 0.0f) {
    // A missing cell has been logged by the read already.
    if (!text.empty())
      orvik::Log::Warning(FileName, ": row ", id, " column Cost: \"", text,
                          "\" is no price above 0; the skill is not for sale");
    return 0;
  }
  // No stock of jewels reaches this; it only keeps the conversion defined.
  constexpr float kMost = static_cast<float>(std::numeric_limits<int>::max() / 2);
  return static_cast<int>(std::ceil(std::min(*cost, kMost)));
}
