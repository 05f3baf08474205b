#pragma once
#include <glm/glm.hpp>

#include "platform/Component.h"
#include "platform/NodeHandle.h"
#include "platform/Singleton.h"
#include "ui/modules/UISceneModuleTable.h"

namespace orvik {
class UISprite;
}

// The backdrop behind the current dialog: a dark veil, a picture, or both, faded to the tint
// of the dialog's tier and drawn just below the dialog's tier.
class TranslucentUIMaskManager : public orvik::Component,
                                 public orvik::SceneInstance<TranslucentUIMaskManager> {
 public:
  static constexpr float kReferenceAspect = 1.6666666f;

  orvik::NodeHandle blackBg;
  orvik::NodeHandle imgBG;
  orvik::UISprite* blackRenderer = nullptr;
  orvik::UISprite* imgRenderer = nullptr;
  MaskType maskType = MaskType::ImageBG;
  int layer = 0;
  int sortingOrder = 0;
  glm::vec4 color{1.0f, 1.0f, 1.0f, 0.0f};
  glm::vec4 hideColor{1.0f, 1.0f, 1.0f, 0.0f};
  glm::vec4 showColor{0.5f, 0.5f, 0.5f, 1.0f};
  glm::vec3 leftScale{1.0f};
  glm::vec3 rightScale{-1.0f, 1.0f, 1.0f};
  float diffScreenScale = 1.0f;

  void OnDestroy() override { UnregisterInstance(this); }

  void Init();
  void Show(UISceneModuleType dialogType, float showTime);
  // Moves the dark sprite to a render layer; a dialog tier's layer (11 to 14) also draws it
  // just under that tier.
  void SetLayer(int renderLayer);

  // How much the 5:3 picture is enlarged to cover a screen of this aspect ratio.
  static float ScreenScale(float aspect);

  // The backdrop's node with its two sprites, as the template "TranslucentUIMask" builds it.
  static orvik::Node& Build(orvik::World& world);

 private:
  void Fade(orvik::UISprite& sprite, const char* id, float showTime);
  static void SetSortingOrder(orvik::UISprite& sprite, int order);
};
