#pragma once
#include <string>
#include <string_view>

#include "platform/Component.h"
#include "platform/NodeHandle.h"
#include "platform/Singleton.h"
#include "shared/PropType.h"

class PropControl;

namespace orvik {
class Node;
class UISprite;
class UIText;
}  // namespace orvik

// The short pop-up over the race naming a prop: one that hit the player or one the player
// landed on somebody. One tip at a time: while one shows, new ones are
// dropped. Each sits on a dark panel so it reads on snow as well as on tarmac.
class PropTips : public orvik::Component, public orvik::SceneInstance<PropTips> {
 public:
  static PropTips* Instance() { return SceneInstance<PropTips>::Instance(); }
  // Builds the three panels under the display's root.
  static PropTips& Build(orvik::Node& root);

  struct TipPanel {
    orvik::Node* node = nullptr;
    orvik::UISprite* icon = nullptr;
    orvik::UIText* text = nullptr;
  };
  TipPanel typeBeHit;
  TipPanel typeHit;
  bool isShowing = false;
  orvik::Node* curTransform = nullptr;

  void Awake() override { RegisterInstance(this); }
  void OnDestroy() override;
  void Update() override;

  void ShowBeHit(PropType propType);
  void ShowHit(PropType propType);
  void Recycle();

  static std::string_view PropName(PropType type);

 private:
  // Shows the panel with `tipText`, written by the caller.
  void Show(TipPanel& panel, PropType type);
  void Follow(PropControl& player);

  PropControl* followed = nullptr;
  orvik::NodeHandle followedCar;
  std::size_t hitListener = 0;
  std::size_t beHitListener = 0;
  // The tip's text, written again for each tip into room made when the tips are built: a hit
  // is told from the fixed step.
  std::string tipText;
};
