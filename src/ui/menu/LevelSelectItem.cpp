/*
 * Builds one marker of the level map and changes its look on request. Build creates the parts for
 * all looks at once, and the setters only switch texts, sprites and active flags;
 * LevelSelectControllor::SetItemState decides which of them to call. SetLevelText also stores
 * levelId, which LevelOnClick hands to the detail dialog, so it has to run before a press can open
 * the right level. Update animates the ring while it is active.
 */
#include "ui/menu/LevelSelectItem.h"

#include <cmath>
#include <string>

#include "platform/Node.h"
#include "platform/UIButton.h"
#include "platform/UIFactory.h"
#include "platform/UISprite.h"
#include "platform/UIText.h"
#include "platform/World.h"
#include "ui/menu/LevelInfoControllor.h"
#include "ui/menu/LevelSelectControllor.h"
#include "ui/menu/MenuDialog.h"
#include "ui/sound/AudioManger.h"

using namespace orvik;

namespace {
constexpr glm::vec2 kMarkerSize{96, 96};
constexpr float kGlowPulse = 3.0f;  // pulses a second of the current level's ring
}  // namespace

// Pads to two digits: 7 gives "07" and 12 stays "12".
std::string LevelSelectItem::LevelLabel(int level) {
  return (level < 10 ? "0" : "") + std::to_string(level);
}

Node& LevelSelectItem::Build(World& world) {
  Node& root = world.CreateNode("LevelItem");
  auto& item = root.AddComponent<LevelSelectItem>();
  // The ring is 130 across behind a button of 96, so 17 shows on each side.
  UISprite& glow = UIFactory::Icon(root, "LevelPS", {0, 0}, kMarkerSize + glm::vec2(34), "ring", Color(1.0f, 0.9f, 0.3f, 1.0f));
  glow.depth = -1;
  item.LevelPS = glow.GetNode().Handle();
  glow.GetNode().SetActive(false);
  UIButton& button = UIFactory::Button(root, "LevelButton", {0, 0}, kMarkerSize, "", Color(1), 30.0f);
  if (UISprite* face = button.GetComponent<UISprite>()) face->SetSpriteName("circle");
  item.goLevelButton = &button;
  button.onClick.push_back([&item] { item.LevelOnClick(); });
  item.IconImage = &UIFactory::Icon(button.GetNode(), "IconImage", {0, 8}, {64, 64}, "LevelIcon_Meadow");
  item.IconHeadImage = &UIFactory::Icon(button.GetNode(), "IconHeadImage", {0, 6}, {70, 70}, "icon_tobi");
  item.IconHeadGrayImage = &UIFactory::Icon(button.GetNode(), "IconHeadGrayImage", {0, 8}, {44, 44}, "lock");
  // All three icons share one depth and nearly one place, so they would overlap. They stay active
  // together until one of the SetIcon methods picks one.
  for (UISprite* icon : {item.IconImage, item.IconHeadImage, item.IconHeadGrayImage}) icon->depth = 1;
  UISprite& plate = UIFactory::Panel(button.GetNode(), "LevelPlate", {0, -38}, {62, 30}, Color(1), "pill");
  plate.depth = 2;
  // The button's own caption is empty and unused; LevelText on the plate carries the number.
  if (Node* caption = button.GetNode().Find("Label")) caption->SetActive(false);
  item.LevelText = &UIFactory::Label(button.GetNode(), "LevelText", {0, -38}, {60, 30}, "01", 22.0f);
  item.LevelText->depth = 3;

  Node& stars = world.CreateNode("StarContainer", &root);
  stars.localPosition = {0, -66, 0};
  item.StarContainer = stars.Handle();
  // The grey stars stand behind the earned ones, so a level shows how many it still offers.
  Node& back = world.CreateNode("YellowStarTran", &stars);
  item.YellowStarTran = back.Handle();
  for (int i = 0; i < kStars; ++i) {
    // Gives x -30, 0 and 30 for the first three stars, the middle one under the marker's centre.
    const float x = 30.0f * (i - 1);
    UIFactory::Icon(back, "Slot" + std::to_string(i), {x, 0}, {28, 28}, "star_gray");
    UIFactory::Icon(stars, "Star" + std::to_string(i), {x, 0}, {30, 30}, "star").depth = 1;
  }
  return root;
}

void LevelSelectItem::SetLevelText(int level) {
  levelId = level;
  if (LevelText) LevelText->SetText(LevelLabel(level));
}

// Lights the first count stars. With 2 of 3 earned the third grey star shows through; once all are
// earned the grey row, held by YellowStarTran, is switched off.
void LevelSelectItem::SetStarCount(int count) {
  Node* stars = GetWorld().Get(StarContainer);
  if (!stars) return;
  for (int i = 0; i < kStars; ++i)
    if (Node* star = stars->Find("Star" + std::to_string(i))) star->SetActive(i < count);
  if (Node* back = GetWorld().Get(YellowStarTran)) back->SetActive(count < kStars);
}

// The grey row is a child of StarContainer, so this one switch hides both kinds.
void LevelSelectItem::ShowStar(bool shown) {
  if (Node* stars = GetWorld().Get(StarContainer)) stars->SetActive(shown);
}

void LevelSelectItem::SetButtonEnable(bool enable) {
  if (goLevelButton) goLevelButton->SetInteractable(enable);
}

// Like the two setters below, shows its own icon and hides the other two, so the order in which
// they were called before doesn't matter.
void LevelSelectItem::SetIconImage(std::string_view name) {
  IconImage->SetSpriteName(name);
  IconImage->GetNode().SetActive(true);
  IconHeadImage->GetNode().SetActive(false);
  IconHeadGrayImage->GetNode().SetActive(false);
}

void LevelSelectItem::SetIconHeadImage(std::string_view name) {
  IconHeadImage->SetSpriteName(name);
  IconHeadImage->GetNode().SetActive(true);
  IconImage->GetNode().SetActive(false);
  IconHeadGrayImage->GetNode().SetActive(false);
}

void LevelSelectItem::SetIconHeadGrayImage(std::string_view name) {
  IconHeadGrayImage->SetSpriteName(name);
  IconHeadGrayImage->GetNode().SetActive(true);
  IconImage->GetNode().SetActive(false);
  IconHeadImage->GetNode().SetActive(false);
}

void LevelSelectItem::ShowLevelPS() {
  if (Node* glow = GetWorld().Get(LevelPS)) glow->SetActive(true);
}

void LevelSelectItem::Update() {
  Node* glow = GetWorld().Get(LevelPS);
  if (!glow || !glow->ActiveSelf()) return;
  // The sine runs 1.5 full cycles a second and moves the scale between 0.92 and 1.08. Unscaled
  // time keeps it going whatever the game's time scale.
  const float pulse = 1.0f + 0.08f * std::sin(GetWorld().time.unscaledTime * kGlowPulse * 6.2831853f / 2.0f);
  glow->localScale = glm::vec3(pulse, pulse, 1.0f);
}

void LevelSelectItem::LevelOnClick() {
  AudioManger::Instance().PlaySound(SoundName::ButtonClick);
  // The level goes in before the dialog is shown, because showing it doesn't choose one and it
  // would still hold the previous level.
  if (LevelInfoControllor* detail = LevelInfoControllor::Instance()) detail->InitData(levelId);
  if (UIModuleManager* manager = UIModuleManager::OfScene(false)) manager->ShowModule(UISceneModuleType::LevelInfo);
  if (LevelSelectControllor* map = LevelSelectControllor::Instance()) map->PlayDianJiPS(GetNode().WorldPosition());
}
