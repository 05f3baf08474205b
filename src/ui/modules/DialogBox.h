#pragma once
#include <string_view>

#include "platform/Component.h"
#include "platform/NodeHandle.h"
#include "platform/Routine.h"
#include "platform/Singleton.h"

namespace orvik {
class UIText;
class World;
class Node;
}  // namespace orvik

// A short message that closes itself after a while, or when it is tapped.
class DialogBox : public orvik::Component, public orvik::SceneInstance<DialogBox> {
 public:
  orvik::NodeHandle goBgImageBtn;
  orvik::UIText* TextInfo = nullptr;
  float TimeHideTime = 2.0f;

  void OnDestroy() override { UnregisterInstance(this); }

  void Init();
  void ShowDialog(std::string_view text, float time);
  void Hide();
  void OnButtonClick();

  // The message box as the template "DialogBox" builds it.
  static orvik::Node& Build(orvik::World& world);

 private:
  orvik::Routine TimeHide();
};
