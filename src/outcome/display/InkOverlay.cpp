/*
 * Builds a fixed set of dark blots under one child node and switches that node to match the
 * player's inked state. Update asks for the state anew each time, so no event or timer is kept
 * here.
 */
#include "outcome/display/InkOverlay.h"

#include <glm/vec3.hpp>

#include "platform/Node.h"
#include "platform/UIFactory.h"
#include "platform/UISprite.h"
#include "platform/World.h"
#include "props/effects/PropControl.h"

using namespace orvik;

namespace {
const Color kInkColor{0.06f, 0.04f, 0.12f, 0.92f};
// Blots of ink over the screen: centre and diameter.
constexpr glm::vec3 kBlots[InkOverlay::kInkBlots] = {
    {-250.0f, 80.0f, 330.0f}, {120.0f, 120.0f, 280.0f}, {330.0f, -60.0f, 240.0f}, {-60.0f, -40.0f, 300.0f},
    {-380.0f, -120.0f, 200.0f}, {60.0f, 230.0f, 180.0f}, {240.0f, 200.0f, 150.0f}};
}  // namespace

InkOverlay& InkOverlay::Build(Node& root) {
  World& world = root.GetWorld();
  InkOverlay& overlay = world.CreateNode("InkOverlay", &root).AddComponent<InkOverlay>();
  // The blots hang on a child, so hiding them leaves the overlay's own node, which carries Update,
  // active.
  Node& ink = world.CreateNode("InkSprite", &overlay.GetNode());
  for (const glm::vec3& blot : kBlots)
    UIFactory::Icon(ink, "Blot", {blot.x, blot.y}, glm::vec2(blot.z), "circle", kInkColor);
  ink.SetActive(false);
  overlay.inkSprite = &ink;
  return overlay;
}

void InkOverlay::Update() {
  const PropControl* player = PropControl::PlayerProps();
  // Without a player the blots stay as they last were.
  if (!player) return;
  inkSprite->SetActive(player->IsInked());
}
