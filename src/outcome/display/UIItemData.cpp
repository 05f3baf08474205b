/*
 * Builds a skill button and then keeps it in step with the race by polling. Build makes the nodes
 * and stores pointers to the parts that change, Init binds the button to one item type and reads
 * its price, and Update looks the skill up again on each call and copies its stock, cool-down and
 * shield state to the sprites and labels. The local coolFlag mirrors the skill's own flag, so the
 * shade and the button are switched only when the two differ.
 */
#include "outcome/display/UIItemData.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/Node.h"
#include "platform/UIButton.h"
#include "platform/UIFactory.h"
#include "platform/UISprite.h"
#include "platform/World.h"
#include "props/effects/PlayerSkills.h"
#include "props/effects/PropControl.h"

using namespace orvik;

namespace {
const Color kSkillColor{0.15f, 0.45f, 0.9f, 0.85f};
const Color kShadeColor{0.02f, 0.02f, 0.08f, 0.62f};
const Color kPriceColor{0.1f, 0.1f, 0.2f, 0.85f};

// Gives null for a type that none of the three skills stocks. Init then sets the price to 0, and
// Update leaves the button as it is.
const PlayerSkills::Skill* SkillOf(const PlayerSkills& skills, PlayerDataItemType type) {
  for (const PlayerSkills::Skill* skill : {&skills.speedUp, &skills.flyBomb, &skills.shield})
    if (skill->stock == type) return skill;
  return nullptr;
}
}  // namespace

UIItemData& UIItemData::Build(Node& parent, const char* name, const char* icon, glm::vec2 position, float size) {
  UIButton& button = UIFactory::Button(parent, name, position, glm::vec2(size), "", kSkillColor);
  Node& face = button.GetNode();
  UIItemData& item = face.AddComponent<UIItemData>();
  item.button = &button;
  item.ProtectShieldParticle = &UIFactory::Icon(face, "ProtectShieldParticle", {0.0f, 0.0f},
                                                glm::vec2(size + 26.0f), "ring", Color(0.5f, 0.9f, 1.0f, 0.9f))
                                    .GetNode();
  item.ProtectShieldParticle->SetActive(false);
  UIFactory::Icon(face, "Icon", {0.0f, 0.0f}, glm::vec2(size - 20.0f), icon);
  UISprite& shade = UIFactory::Icon(face, "ClippedSprite", {0.0f, 0.0f}, glm::vec2(size - 6.0f), "circle", kShadeColor);
  shade.type = UISprite::Type::Filled;
  shade.fillMethod = UISprite::FillMethod::Radial;
  shade.GetNode().SetActive(false);
  item.ClippedSprite = &shade;
  // The seconds are a child of the shade, so switching the shade off hides them too.
  UIText& seconds = UIFactory::Label(shade.GetNode(), "CoolTime", {0.0f, 0.0f}, glm::vec2(size), "", 40.0f);
  seconds.outline = true;
  item.coolSeconds.text = &seconds;
  UIText& stock = UIFactory::Label(face, "UINumberText", {size * 0.3f, -size * 0.4f}, {70.0f, 32.0f}, "", 26.0f);
  // The count sits on the button's edge, half over the road.
  stock.outline = true;
  item.UINumberText.text = &stock;
  // The price sits on a dark tab under the button, a jewel beside the number.
  Node& cost = UIFactory::Panel(face, "UIJewelCostObj", {0.0f, -size * 0.5f - 6.0f}, {84.0f, 34.0f}, kPriceColor).GetNode();
  UIFactory::Icon(cost, "Jewel", {-22.0f, 0.0f}, glm::vec2(28.0f), "jewel_1");
  item.UIJewelCostText.text = &UIFactory::Label(cost, "UIJewelCostText", {14.0f, 0.0f}, {50.0f, 30.0f}, "", 24.0f);
  cost.SetActive(false);
  item.UIJewelCostObj = &cost;
  return item;
}

void UIItemData::Init(PlayerDataItemType type) {
  SkillType = type;
  const PlayerSkills* skills = PlayerSkills::Instance();
  const PlayerSkills::Skill* skill = skills ? SkillOf(*skills, type) : nullptr;
  // The price is read here only; a later change of price shows after another Init.
  price = skill ? skills->Price(*skill) : 0;
  if (skill) SetNumberText(skills->Stock(*skill));
  HideClippedEffect();
}

void UIItemData::SetNumberText(int number) {
  // An empty stock is passed on as -1, which the formatter turns into an empty label, and the
  // price tab appears instead. With price 5, a stock of 2 shows "X2" and a stock of 0 shows the
  // tab with "5"; with price 0, an empty stock shows "X0".
  const bool priced = number < 1 && price > 0;
  UINumberText.Show(priced ? -1 : number, [](int n) { return n < 0 ? std::string() : "X" + std::to_string(n); });
  if (UIJewelCostObj) UIJewelCostObj->SetActive(priced);
  if (priced) UIJewelCostText.Show(price, [](int n) { return std::to_string(n); });
}

void UIItemData::ShowClippedEffect() {
  coolFlag = true;
  if (button) button->SetInteractable(false);
  if (ClippedSprite) ClippedSprite->GetNode().SetActive(true);
}

void UIItemData::HideClippedEffect() {
  coolFlag = false;
  if (button) button->SetInteractable(true);
  if (ClippedSprite) ClippedSprite->GetNode().SetActive(false);
}

void UIItemData::Update() {
  const PlayerSkills* skills = PlayerSkills::Instance();
  const PlayerSkills::Skill* skill = skills ? SkillOf(*skills, SkillType) : nullptr;
  if (!skill) return;
  SetNumberText(skills->Stock(*skill));
  if (skill->coolFlag != coolFlag) skill->coolFlag ? ShowClippedEffect() : HideClippedEffect();
  if (coolFlag && ClippedSprite) {
    // A skill without a cool-down time never cools: the shade is only shown for one with one.
    const float share = skill->skillTime > 0.0f ? skill->coolTime / skill->skillTime : 0.0f;
    ClippedSprite->fillAmount = std::clamp(share, 0.0f, 1.0f);
    coolSeconds.Show(static_cast<int>(std::ceil(std::max(0.0f, skill->coolTime))),
                     [](int n) { return std::to_string(n); });
  }
  if (ProtectShieldParticle) {
    const PropControl* props = PropControl::PlayerProps();
    ProtectShieldParticle->SetActive(SkillType == PlayerDataItemType::ProtectShield && props && props->isShield);
  }
}
