/*
 * Turns the hit events of the player's car into one animated pop-up at a time. Update finds the
 * car and subscribes to it; each event writes tipText and hands it to Show, which fills a panel
 * and starts its animation. isShowing is the gate between them: Show sets it, and Recycle clears
 * it when the animation completes, so until then further hits are turned away.
 */
#include "outcome/display/PropTips.h"

#include "data/tables/PropConfigData.h"
#include "platform/Node.h"
#include "platform/Tween.h"
#include "platform/UIFactory.h"
#include "platform/UISprite.h"
#include "platform/UIText.h"
#include "platform/World.h"
#include "props/effects/PropControl.h"
#include "shared/EnumNames.h"

using namespace orvik;

namespace {
// Both panels use this one position, which works because they are never shown together.
constexpr glm::vec2 kTipAt{0.0f, 120.0f};
constexpr glm::vec2 kTipSize{420.0f, 76.0f};
const Color kTipPanel{0.08f, 0.08f, 0.16f, 0.78f};
const Color kBeHitColor{1.0f, 0.55f, 0.45f, 1.0f};
const Color kHitColor{1.0f, 0.92f, 0.35f, 1.0f};
// Counted in characters: "Hit by Banana peel" takes 18.
constexpr std::size_t kTipTextRoom = 48;

PropTips::TipPanel BuildPanel(Node& root, const char* name, Color textColor) {
  PropTips::TipPanel panel;
  Node& node = UIFactory::Panel(root, name, kTipAt, kTipSize, kTipPanel).GetNode();
  panel.node = &node;
  // The icon's centre lands at -210 + 40 = -170, so it ends at -141, just short of the text, which
  // begins at -135.
  panel.icon = &UIFactory::Icon(node, "Icon", {-kTipSize.x * 0.5f + 40.0f, 0.0f}, glm::vec2(58.0f), "");
  panel.text = &UIFactory::Label(node, "Text", {30.0f, 0.0f}, {kTipSize.x - 90.0f, kTipSize.y}, "", 36.0f, textColor);
  panel.text->shadow = true;
  // Room for the longest tip, so that writing one allocates nothing.
  panel.text->ReserveText(kTipTextRoom);
  node.SetActive(false);
  return panel;
}
}  // namespace

PropTips& PropTips::Build(Node& root) {
  PropTips& tips = root.GetWorld().CreateNode("PropTips", &root).AddComponent<PropTips>();
  Node& node = tips.GetNode();
  tips.typeBeHit = BuildPanel(node, "TypeBeHit", kBeHitColor);
  tips.typeHit = BuildPanel(node, "TypeHit", kHitColor);
  tips.tipText.reserve(kTipTextRoom);
  return tips;
}

std::string_view PropTips::PropName(PropType type) {
  switch (type) {
    case PropType::FlyBmob: return "Fly bomb";
    case PropType::BananaPeel: return "Banana peel";
    case PropType::FireBall: return "Fire ball";
    case PropType::CuttleFish: return "Ink";
    case PropType::GreenTurtleShell: return "Green shell";
    case PropType::RedTurtleShell: return "Red shell";
    case PropType::Lighting: return "Lightning";
    default: return EnumName(type);
  }
}

void PropTips::OnDestroy() {
  // Comes before the early return, so the instance is unregistered even when no car was ever
  // followed.
  UnregisterInstance(this);
  // A car that went first took its listeners with it.
  if (!followed || !GetWorld().IsAlive(followedCar)) return;
  followed->ShowHitEvent.Remove(hitListener);
  followed->ShowBeHitEvent.Remove(beHitListener);
}

void PropTips::Follow(PropControl& player) {
  followed = &player;
  followedCar = player.GetNode().Handle();
  hitListener = player.ShowHitEvent.Add([this](const PropType& type) { ShowHit(type); });
  beHitListener = player.ShowBeHitEvent.Add([this](const PropType& type) { ShowBeHit(type); });
}

void PropTips::Update() {
  PropControl* player = PropControl::PlayerProps();
  // The comparison with the followed car keeps the listeners from being added again on every
  // update.
  if (player && player != followed) Follow(*player);
}

void PropTips::ShowBeHit(PropType propType) {
  // Tested before tipText is written, so a dropped tip leaves the text of the showing one alone.
  if (isShowing) return;
  tipText.assign("Hit by ").append(PropName(propType));
  Show(typeBeHit, propType);
}

void PropTips::ShowHit(PropType propType) {
  if (isShowing) return;
  tipText.assign(PropName(propType)).append(" hit!");
  Show(typeHit, propType);
}

void PropTips::Show(TipPanel& panel, PropType type) {
  // A missing panel returns before isShowing is set; otherwise no animation would run to clear it
  // and later tips would be blocked.
  if (isShowing || !panel.node) return;
  isShowing = true;
  curTransform = panel.node;
  const std::string& icon = PropConfigData::Instance().GetIconName(static_cast<int>(type));
  // A prop without an icon still gets its text; the icon is hidden so that the last prop's picture
  // doesn't stay.
  panel.icon->GetNode().SetActive(!icon.empty());
  if (!icon.empty()) panel.icon->SetSpriteName(icon);
  panel.text->SetText(tipText);
  Node& node = *panel.node;
  node.SetActive(true);
  // The pop grows from nothing, whatever scale the node had before.
  node.localScale = glm::vec3(0.0f);
  Tweens& tweens = GetWorld().GetTweens();
  // The steps run one after another: up to double size in 0.1 s, back to normal in 0.2, a hold of
  // 1.0 and away in 0.2, 1.5 s in all. That is also how long new tips are refused.
  tweens.NewSequence()
      .Append(tweens.Scale(node.Handle(), glm::vec3(2.0f), 0.1f))
      .Append(tweens.Scale(node.Handle(), glm::vec3(1.0f), 0.2f))
      .AppendInterval(1.0f)
      .Append(tweens.Scale(node.Handle(), glm::vec3(0.0f), 0.2f))
      .SetTarget(node.Handle())
      .OnComplete([this] { Recycle(); });
}

void PropTips::Recycle() {
  if (curTransform) curTransform->SetActive(false);
  curTransform = nullptr;
  isShowing = false;
}
