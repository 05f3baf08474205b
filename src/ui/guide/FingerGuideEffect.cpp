/*
 * Plays a looping finger hint on the node it sits on. Starting finds or builds a child with
 * finger, ring and glow, sorts them for the host's layer and runs an endless tween on the finger
 * alone. The parts are held as handles and looked up before use, so one that is gone is skipped.
 * Stopping ends the tween but leaves the parts in place for the next start.
 */
#include "ui/guide/FingerGuideEffect.h"

#include "data/GlobalConst.h"
#include "platform/Node.h"
#include "platform/Tween.h"
#include "platform/UIFactory.h"
#include "platform/UISprite.h"
#include "platform/World.h"
#include "services/bridge/PlatformSetting.h"

using namespace orvik;

namespace {

// Finger, ring and glow orders for each render layer a host button may be on; the finger
// draws over its ring, both over the glow, and the whole hint over the host's tier.
struct LayerOrders {
  int layer, finger, circle, bg;
};
// A host on layer 12 gets finger 59, ring 58 and glow 51. For a layer not listed, the orders
// already in the fields stay in force.
constexpr LayerOrders kOrders[] = {
    {5, 19, 18, 1}, {11, 39, 38, 31}, {12, 59, 58, 51}, {13, 79, 78, 71}, {14, 99, 98, 91}};

void SetLayer(Node& node, int layer) {
  node.layer = layer;
  for (int i = 0; i < node.ChildCount(); ++i)
    if (Node* child = node.Child(i)) SetLayer(*child, layer);
}

// The hint's parts as this game draws them: a hand, a ring at its fingertip, a glow.
Node& MakeHint(Node& host) {
  Node& hint = host.GetWorld().CreateNode(FingerGuideEffect::kChildName, &host);
  UIFactory::Icon(hint, "BgPS", {0, 0}, {120, 120}, "circle", Color(1.0f, 0.95f, 0.6f, 0.35f));
  UIFactory::Icon(hint, "CirclePS", {0, 0}, {70, 70}, "ring", Color(1.0f, 0.9f, 0.3f, 0.9f));
  UIFactory::Icon(hint, "Finger", {0, 0}, {80, 80}, "guide_hand");
  return hint;
}

void SetDepth(World& world, NodeHandle handle, int depth) {
  if (Node* node = world.Get(handle))
    if (auto* sprite = node->GetComponent<UISprite>()) sprite->depth = depth;
}

}  // namespace

void FingerGuideEffect::InitFinger() {
  // Looked up by name first, so repeated starts reuse one hint instead of piling up copies.
  Node* hint = GetNode().Find(kChildName);
  if (!hint) hint = &MakeHint(GetNode());
  hint->SetActive(true);
  hint->localPosition = glm::vec3(0.0f);
  SetLayer(*hint, GetNode().layer);
  for (const LayerOrders& orders : kOrders)
    if (orders.layer == GetNode().layer) {
      FingerLayer = orders.finger;
      CircleLayer = orders.circle;
      BgLayer = orders.bg;
    }
  World& world = GetWorld();
  Finger = hint->Find("Finger") ? hint->Find("Finger")->Handle() : NodeHandle{};
  CirclePS = hint->Find("CirclePS") ? hint->Find("CirclePS")->Handle() : NodeHandle{};
  BgPS = hint->Find("BgPS") ? hint->Find("BgPS")->Handle() : NodeHandle{};
  if (Node* bg = world.Get(BgPS)) bg->SetActive(IsShowBgPS);
  SetDepth(world, Finger, FingerLayer);
  SetDepth(world, CirclePS, CircleLayer);
  SetDepth(world, BgPS, BgLayer);
}

void FingerGuideEffect::StartFingerGuideEffect() {
  // FirstIn blocks the hint in every case; IgnoreVisibleConfig overrides just the platform's
  // switch below.
  if (GlobalConst::FirstIn) return;
  if (!PlatformSetting::Instance().playFingerGuide && !IgnoreVisibleConfig) return;
  InitFinger();
  Node* finger = GetWorld().Get(Finger);
  if (!finger) return;
  Tweens& tweens = GetWorld().GetTweens();
  // Ends an earlier stroke first, as a restart would otherwise leave two tweens moving the same
  // finger.
  tweens.KillTarget(Finger);
  finger->localPosition = StartPos;
  // Endless and back and forth: with the defaults the finger goes from (70, -81) to (35, -30) in
  // 0.55 seconds and returns in the same time.
  tweens.LocalMove(Finger, EndPos, Duration).SetEase(EaseType).SetLoops(-1, LoopType::Yoyo);
}

void FingerGuideEffect::StopFingerGuideEffect() {
  if (World* world = &GetWorld(); world->IsAlive(Finger)) world->GetTweens().KillTarget(Finger);
}

bool FingerGuideEffect::IsPlaying() const { return GetWorld().GetTweens().IsTweening(Finger); }
