#include "platform/InterpolatedNode.h"

#include <vector>

#include "platform/Node.h"
#include "platform/World.h"

namespace orvik {
namespace {
// The placements taken away while a frame is drawn, in the order of the live list. Kept
// between frames so drawing allocates nothing once the list has grown.
std::vector<Placement>& Saved() {
  static std::vector<Placement> saved;
  return saved;
}

// The world whose fixed step is running, between BeginStep and EndStep.
const World* stepping = nullptr;
}  // namespace

Placement InterpolatedNode::Local() const { return {GetNode().localPosition, GetNode().localRotation}; }

void InterpolatedNode::SetLocal(const Placement& placement) {
  GetNode().localPosition = placement.position;
  GetNode().localRotation = placement.rotation;
}

void InterpolatedNode::OnEnable() {
  Join(this);
  steps.Reset(Local());
  joinedInStep = stepping == &GetWorld();
}

void InterpolatedNode::BeginStep(World& world) {
  stepping = &world;
  for (InterpolatedNode* node : Live())
    if (&node->GetWorld() == &world) node->steps.BeginStep(node->Local());
}

void InterpolatedNode::EndStep(World& world) {
  for (InterpolatedNode* node : Live()) {
    if (&node->GetWorld() != &world) continue;
    if (node->joinedInStep)
      node->steps.Reset(node->Local());
    else
      node->steps.EndStep(node->Local());
    node->joinedInStep = false;
  }
  stepping = nullptr;
}

Placement InterpolatedNode::DrawnPlacement(float fraction) const {
  const Placement now = Local();
  return now == steps.Current() ? steps.Blend(fraction) : now;
}

InterpolatedDrawing::InterpolatedDrawing(World& drawn) : world(drawn) {
  std::vector<Placement>& saved = Saved();
  saved.clear();
  const float fraction = world.time.fixedStepFraction;
  for (InterpolatedNode* node : InterpolatedNode::Live()) {
    saved.push_back(node->Local());
    if (&node->GetWorld() == &world) node->SetLocal(node->DrawnPlacement(fraction));
  }
}

InterpolatedDrawing::~InterpolatedDrawing() {
  const std::vector<Placement>& saved = Saved();
  const auto& live = InterpolatedNode::Live();
  for (std::size_t i = 0; i < live.size() && i < saved.size(); ++i) live[i]->SetLocal(saved[i]);
}

}  // namespace orvik
