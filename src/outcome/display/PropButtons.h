#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/NodeHandle.h"
#include "shared/PropType.h"

class PlayerSkills;
class PropControl;

namespace orvik {
class Node;
class UISprite;
class UIText;
}  // namespace orvik

// The race display's prop button, its three skill buttons and what props put on the player's
// screen: the held prop's icon (locked while a speed-up or robot form runs), each skill's
// stock or price and its cool-down sweep, the ink blots, the white flash of lightning and the
// short tips of a hit landed or
// taken. The buttons press what the keys press (PlayerSkills); this only shows the state.
class PropButtons : public orvik::Component {
 public:
  static constexpr int kInkBlots = 7;
  static constexpr float kTipTime = 1.5f;

  // Builds the buttons under the display's root.
  static PropButtons& Build(orvik::Node& root);

  void Update() override;
  void OnDestroy() override;

 private:
  struct SkillView {
    orvik::UISprite* shade = nullptr;
    orvik::UIText* stock = nullptr;
  };

  void Follow(PropControl& player);
  void ShowSkill(const SkillView& view, int which, const PlayerSkills& skills);
  void ShowTip(const std::string& text);

  orvik::UISprite* propIcon = nullptr;
  orvik::UISprite* lockIcon = nullptr;
  orvik::Node* inkLayer = nullptr;
  orvik::Node* flash = nullptr;
  orvik::UIText* tipText = nullptr;
  SkillView skillViews[3];
  PropControl* followed = nullptr;
  orvik::NodeHandle followedCar;
  std::size_t hitListener = 0;
  std::size_t beHitListener = 0;
  float tipLeft = 0.0f;
  int shownProp = -1;
};
