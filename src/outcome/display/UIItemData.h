#pragma once
#include <glm/vec2.hpp>

#include "platform/Component.h"
#include "shared/PlayerDataItemType.h"
#include "outcome/display/ValueText.h"

namespace orvik {
class Node;
class UIButton;
class UISprite;
}  // namespace orvik

// One stocked-skill button of the race display: the skill's stock ("X2"), its jewel price
// once the stock is empty, and the cool-down shade that sweeps away while the skill rests.
// The skill's state is the race's (PlayerSkills, counted in fixed steps): this only shows it,
// and the button takes no touch while the skill cools down.
class UIItemData : public orvik::Component {
 public:
  // Builds a button with its skill's icon under `parent`; the display gives it its handler.
  static UIItemData& Build(orvik::Node& parent, const char* name, const char* icon,
                           glm::vec2 position, float size);

  orvik::UIButton* button = nullptr;
  orvik::UISprite* ClippedSprite = nullptr;
  ValueText<int> coolSeconds;
  ValueText<int> UINumberText;
  ValueText<int> UIJewelCostText;
  orvik::Node* UIJewelCostObj = nullptr;
  orvik::Node* ProtectShieldParticle = nullptr;
  PlayerDataItemType SkillType = PlayerDataItemType::SpeedUp;
  bool coolFlag = false;

  void Init(PlayerDataItemType type);
  // The stock, or the price when it is empty and the skill is for sale.
  void SetNumberText(int number);
  void Update() override;

 private:
  void ShowClippedEffect();
  void HideClippedEffect();
  int price = 0;
};
