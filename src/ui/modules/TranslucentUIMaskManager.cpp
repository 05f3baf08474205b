/*
 * Keeps two sprites behind the current dialog and switches, tints and scales them as dialogs
 * change. Build makes them transparent and inactive, Init registers the instance and hides both,
 * and Show then does the work for each dialog. Show turns the dialog's table entry into a mask
 * type, layer, sorting order and target colour, which stay in the fields; a dialog without a
 * backdrop entry reuses the values already there. Nodes are reached through handles, sprites
 * through raw pointers that Build sets.
 */
#include "ui/modules/TranslucentUIMaskManager.h"

#include "platform/Node.h"
#include "platform/Tween.h"
#include "platform/UI.h"
#include "platform/UICanvas.h"
#include "platform/UISprite.h"
#include "platform/World.h"

using namespace orvik;

namespace {

UISprite& AddBackdropSprite(World& world, Node& parent, const char* name, const char* sprite) {
  Node& node = world.CreateNode(name, &parent);
  node.AddComponent<UICanvas>();
  auto& picture = node.AddComponent<UISprite>(sprite);
  picture.size = InterfaceSpace::kReferenceSize;
  picture.color = glm::vec4(1.0f, 1.0f, 1.0f, 0.0f);
  node.SetActive(false);
  return picture;
}

}  // namespace

Node& TranslucentUIMaskManager::Build(World& world) {
  Node& root = world.CreateNode("TranslucentUIMask");
  auto& manager = root.AddComponent<TranslucentUIMaskManager>();
  manager.blackRenderer = &AddBackdropSprite(world, root, "BlackBg", "mask_black");
  manager.imgRenderer = &AddBackdropSprite(world, root, "ImgBG", "mask_image");
  manager.blackBg = manager.blackRenderer->GetNode().Handle();
  manager.imgBG = manager.imgRenderer->GetNode().Handle();
  return root;
}

// Divides the larger of the two aspects by the smaller, so the result is never below 1: an aspect
// of 2.0 gives about 1.2, and 4:3 gives about 1.25. A zero or negative aspect gives 1.
float TranslucentUIMaskManager::ScreenScale(float aspect) {
  if (aspect <= 0.0f) return 1.0f;
  return aspect >= kReferenceAspect ? aspect / kReferenceAspect : kReferenceAspect / aspect;
}

void TranslucentUIMaskManager::Init() {
  RegisterInstance(this);
  Node& node = GetNode();
  node.SetActive(true);
  if (Node* black = GetWorld().Get(blackBg)) black->SetActive(false);
  if (Node* picture = GetWorld().Get(imgBG)) picture->SetActive(false);
  node.localPosition = glm::vec3(0.0f);
}

void TranslucentUIMaskManager::SetSortingOrder(UISprite& sprite, int order) {
  if (UICanvas* canvas = sprite.GetComponent<UICanvas>()) canvas->sortingOrder = order;
}

void TranslucentUIMaskManager::SetLayer(int renderLayer) {
  Node* black = GetWorld().Get(blackBg);
  if (!black) return;
  black->layer = renderLayer;
  // Layers draw in the order of their tiers here: a dialog tier's layer puts the veil just
  // under that tier's content, over everything below it.
  constexpr int kFirstTierLayer = 11, kLastTierLayer = 14;
  if (renderLayer < kFirstTierLayer || renderLayer > kLastTierLayer || !blackRenderer) return;
  SetSortingOrder(*blackRenderer, UISceneModuleTable::TierSortingOrder(renderLayer - UISceneModuleTable::TierLayer(0)));
}

void TranslucentUIMaskManager::Fade(UISprite& sprite, const char* id, float showTime) {
  Tweens& tweens = GetWorld().GetTweens();
  // The old fade has to go before the new one starts, or both would write the colour. The new fade
  // begins at the present colour, so an interrupted one continues without a jump.
  tweens.Kill(id);
  UISprite* target = &sprite;
  tweens.Color(sprite.GetNode().Handle(), sprite.color, color, showTime,
               [target](const glm::vec4& value) { target->color = value; })
      .SetId(id);
}

void TranslucentUIMaskManager::Show(UISceneModuleType dialogType, float showTime) {
  const UISceneModuleInfo& info = UISceneModuleTable::Get(dialogType);
  if (info.backdrop) {
    maskType = *info.backdrop;
    // Tier 0 fades the backdrop to hideColor, transparent by default, and leaves layer as an
    // earlier dialog set it.
    if (info.backdropTier == 0) {
      sortingOrder = 0;
      color = hideColor;
    } else {
      layer = UISceneModuleTable::TierLayer(info.backdropTier);
      sortingOrder = UISceneModuleTable::TierSortingOrder(info.backdropTier);
      color = showColor;
    }
  }
  Node* black = GetWorld().Get(blackBg);
  Node* picture = GetWorld().Get(imgBG);
  if (!black || !picture || !blackRenderer || !imgRenderer) return;
  switch (maskType) {
    case MaskType::BlackBG:
      picture->SetActive(false);
      black->SetActive(true);
      SetLayer(layer);
      // Must follow SetLayer, which can write a tier's order of its own: for tier 0 the layer kept
      // from an earlier dialog would otherwise leave the veil at that tier's order instead of 0.
      SetSortingOrder(*blackRenderer, sortingOrder);
      Fade(*blackRenderer, "BlackBgTween", showTime);
      break;
    case MaskType::ImageBG:
      picture->SetActive(true);
      black->SetActive(false);
      SetSortingOrder(*imgRenderer, sortingOrder);
      Fade(*imgRenderer, "ImageBgTween", showTime);
      picture->layer = layer;
      break;
    case MaskType::Both:
      picture->SetActive(true);
      black->SetActive(true);
      SetLayer(layer);
      SetSortingOrder(*blackRenderer, sortingOrder);
      Fade(*blackRenderer, "BlackBgTween", showTime);
      break;
  }
  // The veil covers the window: the reference picture grown to the screen's shape, and more
  // when the player's interface scale draws the interface smaller.
  if (const UI* ui = UI::Current()) {
    const glm::vec2 screen = ui->Space().screenSize;
    // A 2:1 screen with a player scale of 0.8 gives 1.2 / 0.8 = 1.5. Without a current UI the last
    // scale stays.
    diffScreenScale =
        ScreenScale(screen.y > 0.0f ? screen.x / screen.y : kReferenceAspect) / InterfaceSpace::PlayerScale();
  }
  leftScale = glm::vec3(diffScreenScale, diffScreenScale, 0.0f);
  rightScale = glm::vec3(-diffScreenScale, diffScreenScale, 0.0f);
  // The negative x scale flips the picture left to right for these two dialogs; the veil is not
  // flipped.
  const bool mirrored =
      dialogType == UISceneModuleType::CharacterDetail || dialogType == UISceneModuleType::LevelInfo;
  picture->localScale = mirrored ? rightScale : leftScale;
  black->localScale = leftScale;
}
