/*
 * Builds the prop button, the skill buttons and the screen effects under the display's root, then
 * copies the state of the player's car and skills into them on every update. Presses go the other
 * way, through PlayerSkills, and their result comes back with a later update. Tips are the
 * exception to this polling: they arrive through two events of the followed car, and a countdown
 * here takes them down again.
 */
#include "outcome/display/PropButtons.h"

#include "data/tables/PropConfigData.h"
#include "platform/Node.h"
#include "platform/UIButton.h"
#include "platform/UIFactory.h"
#include "platform/UISprite.h"
#include "platform/UIText.h"
#include "platform/World.h"
#include "props/effects/PlayerSkills.h"
#include "props/effects/PropControl.h"
#include "race/session/GameData.h"
#include "shared/EnumNames.h"

using namespace orvik;

namespace {
const Color kButtonColor{0.95f, 0.75f, 0.15f, 0.85f};
const Color kSkillColor{0.15f, 0.45f, 0.9f, 0.8f};
const Color kShadeColor{0.0f, 0.0f, 0.0f, 0.55f};
const Color kInkColor{0.06f, 0.04f, 0.12f, 0.92f};
constexpr glm::vec2 kPropAt{390.0f, -60.0f};
constexpr float kPropSize = 120.0f;
constexpr float kSkillSize = 96.0f;
// The index into this table is the skill's number throughout: 0 speed-up, 1 fly bomb, 2 shield.
// The icon table, SkillOf, the click handlers and skillViews share that order, so a change to one
// must be made in all.
constexpr glm::vec2 kSkillAt[3] = {{-150.0f, -235.0f}, {0.0f, -235.0f}, {150.0f, -235.0f}};
const char* const kSkillIcons[3] = {"skill_speedup", "skill_flybomb", "skill_shield"};
// Blots of ink over the screen: centre and diameter.
constexpr glm::vec3 kBlots[PropButtons::kInkBlots] = {
    {-250.0f, 80.0f, 330.0f}, {120.0f, 120.0f, 280.0f}, {330.0f, -60.0f, 240.0f}, {-60.0f, -40.0f, 300.0f},
    {-380.0f, -120.0f, 200.0f}, {60.0f, 230.0f, 180.0f}, {240.0f, 200.0f, 150.0f}};

const PlayerSkills::Skill& SkillOf(const PlayerSkills& skills, int which) {
  return which == 0 ? skills.speedUp : which == 1 ? skills.flyBomb : skills.shield;
}

std::string PropName(PropType type) {
  switch (type) {
    case PropType::FlyBmob: return "Fly bomb";
    case PropType::BananaPeel: return "Banana peel";
    case PropType::FireBall: return "Fire ball";
    case PropType::CuttleFish: return "Ink";
    case PropType::GreenTurtleShell: return "Green shell";
    case PropType::RedTurtleShell: return "Red shell";
    case PropType::Lighting: return "Lightning";
    default: return std::string(EnumName(type));
  }
}
}  // namespace

PropButtons& PropButtons::Build(Node& root) {
  PropButtons& view = root.AddComponent<PropButtons>();
  World& world = root.GetWorld();

  // The ink and the flash are created before the buttons, so as earlier children of the root they
  // lie behind them and the buttons stay readable.
  Node& ink = world.CreateNode("InkSprite", &root);
  for (const glm::vec3& blot : kBlots)
    UIFactory::Icon(ink, "Blot", {blot.x, blot.y}, glm::vec2(blot.z), "circle", kInkColor);
  ink.SetActive(false);
  view.inkLayer = &ink;
  view.flash = &UIFactory::Icon(root, "LightingFlash", {0.0f, 0.0f}, {1400.0f, 900.0f}, "white",
                                Color(1.0f, 1.0f, 0.85f, 0.55f)).GetNode();
  view.flash->SetActive(false);

  UIButton& prop = UIFactory::Button(root, "PickPropBtn", kPropAt, glm::vec2(kPropSize), "", kButtonColor);
  prop.onClick.push_back([] {
    // PlayerSkills is looked up at the press, not when the button is built, so the button may
    // exist before it; a press without one does nothing.
    if (PlayerSkills* skills = PlayerSkills::Instance()) skills->UsePropOnClick();
  });
  view.propIcon = &UIFactory::Icon(prop.GetNode(), "PropIcon", {0.0f, 0.0f}, glm::vec2(kPropSize - 24.0f), "");
  view.lockIcon = &UIFactory::Icon(prop.GetNode(), "LockGO", {0.0f, 0.0f}, glm::vec2(60.0f), "lock");

  for (int which = 0; which < 3; ++which) {
    UIButton& button = UIFactory::Button(root, kSkillIcons[which], kSkillAt[which], glm::vec2(kSkillSize), "", kSkillColor);
    // The number is captured by value, since the loop variable is gone by the time the button is
    // pressed.
    button.onClick.push_back([which] {
      PlayerSkills* skills = PlayerSkills::Instance();
      if (!skills) return;
      if (which == 0) skills->UseSpeedUpProp();
      if (which == 1) skills->UseFlyBmobProp();
      if (which == 2) skills->UseShieldProp();
    });
    Node& face = button.GetNode();
    UIFactory::Icon(face, "Icon", {0.0f, 0.0f}, glm::vec2(kSkillSize - 20.0f), kSkillIcons[which]);
    UISprite& shade = UIFactory::Icon(face, "ClippedSprite", {0.0f, 0.0f}, glm::vec2(kSkillSize - 8.0f), "circle", kShadeColor);
    // A radial fill lets ShowSkill uncover the icon as a sweep by changing fillAmount alone.
    shade.type = UISprite::Type::Filled;
    shade.fillMethod = UISprite::FillMethod::Radial;
    view.skillViews[which].shade = &shade;
    view.skillViews[which].stock =
        &UIFactory::Label(face, "UINumberText", {30.0f, -38.0f}, {70.0f, 32.0f}, "", 26.0f);
  }
  view.tipText = &UIFactory::Label(root, "PropTips", {0.0f, 110.0f}, {600.0f, 60.0f}, "", 40.0f,
                                   Color(1.0f, 0.95f, 0.4f, 1.0f));
  view.tipText->shadow = true;
  view.tipText->GetNode().SetActive(false);
  return view;
}

// The listeners capture this component, so they must be removed before it goes, or the car's next
// hit would call into a destroyed object.
void PropButtons::OnDestroy() {
  // A car that went first took its listeners with it.
  if (!followed || !GetWorld().IsAlive(followedCar)) return;
  followed->ShowHitEvent.Remove(hitListener);
  followed->ShowBeHitEvent.Remove(beHitListener);
}

// The handle is kept beside the raw pointer because the pointer alone can't tell whether the car
// still exists; the two listener numbers are what OnDestroy needs to unsubscribe.
void PropButtons::Follow(PropControl& player) {
  followed = &player;
  followedCar = player.GetNode().Handle();
  hitListener = player.ShowHitEvent.Add([this](const PropType& type) { ShowTip(PropName(type) + " hit!"); });
  beHitListener = player.ShowBeHitEvent.Add([this](const PropType& type) { ShowTip("Hit by " + PropName(type)); });
}

// One tip at a time, as the display's tip does: a new one waits until the last has gone.
void PropButtons::ShowTip(const std::string& text) {
  // A tip that comes while another shows is dropped, not queued.
  if (tipLeft > 0.0f || !tipText) return;
  tipText->SetText(text);
  tipText->GetNode().SetActive(true);
  tipLeft = kTipTime;
}

// The label shows the stock when there is some or when the skill has no price, otherwise the
// price. A stock of 2 reads "X2", none at a price of 50 reads "50J", and none at a price of 0
// reads "X0".
void PropButtons::ShowSkill(const SkillView& view, int which, const PlayerSkills& skills) {
  const PlayerSkills::Skill& skill = SkillOf(skills, which);
  const int stock = skills.Stock(skill);
  const int price = skills.Price(skill);
  if (view.stock)
    view.stock->SetText(stock >= 1 || price <= 0 ? "X" + std::to_string(stock) : std::to_string(price) + "J");
  if (view.shade) {
    view.shade->GetNode().SetActive(skill.coolFlag);
    // The shaded share is coolTime over skillTime, so 3 of 12 seconds gives 0.25. A skillTime of
    // zero gives an empty shade instead of a division by zero.
    view.shade->fillAmount = skill.skillTime > 0.0f ? skill.coolTime / skill.skillTime : 0.0f;
  }
}

void PropButtons::Update() {
  PropControl* player = PropControl::PlayerProps();
  // Without a player everything keeps its last look, and a running tip's countdown stands still
  // too.
  if (!player) return;
  if (player != followed) Follow(*player);
  // The icon is looked up when the held prop changes, not on each update. shownProp starts at -1
  // so that an empty hand, id 0, also counts as a change the first time and hides the icon.
  if (shownProp != player->curHavePropId) {
    shownProp = player->curHavePropId;
    // The conditional yields a temporary string, and binding it to the const reference keeps it
    // alive to the end of the block.
    const std::string& icon = shownProp ? PropConfigData::Instance().GetIconName(shownProp) : std::string();
    propIcon->GetNode().SetActive(!icon.empty());
    if (!icon.empty()) propIcon->SetSpriteName(icon);
  }
  lockIcon->GetNode().SetActive(player->IsPropLocked());
  inkLayer->SetActive(player->IsInked());
  flash->SetActive(player->cameraCue.lightingFlash);
  if (const PlayerSkills* skills = PlayerSkills::Instance())
    for (int which = 0; which < 3; ++which) ShowSkill(skillViews[which], which, *skills);
  if (tipLeft > 0.0f) {
    const GameData* data = GameData::Instance();
    // A pause freezes the tip's remaining time; without GameData the race counts as not paused.
    if (!data || !data->IsPause()) tipLeft -= GetWorld().time.deltaTime;
    // The time may end slightly below zero, which ShowTip accepts as free for the next tip.
    if (tipLeft <= 0.0f) tipText->GetNode().SetActive(false);
  }
}
