/*
 * Keeps a circular index over the characters of the model table and turns it by arrow or swipe.
 * InitData has to run first, since the clamping, the turning and the state id lookup all rest on
 * the count and ids it fills in; InitPagePoint then hands the same count and index to the dots.
 * Arrows and swipes both end in Turn, which moves the index, steps the dots and reports through
 * onTurned.
 */
#include "ui/menu/CharacterShowcase.h"

#include <algorithm>

#include "data/profile/PlayerData.h"
#include "data/tables/ModelData.h"
#include "platform/Node.h"
#include "platform/UIButton.h"
#include "platform/UIFactory.h"
#include "platform/UISprite.h"
#include "ui/character/SwipeArea.h"
#include "ui/menu/MenuDialog.h"
#include "ui/menu/PagePoint.h"
#include "ui/sound/AudioManger.h"

void CharacterShowcase::InitData() {
  playerModelStateIds = PlayerData::Instance().GetModelState();
  modelCount = ModelData::Instance().GetUseModelDataCount();
  modelAllStateIds.assign(static_cast<std::size_t>(std::max(modelCount, 0)), 0);
  for (int i = 0; i < modelCount; ++i) {
    const int type = i + 1;
    // Type 3 starts as 300, which reads as level 0 and so as not owned; an owned 302 replaces it,
    // because 302 / 100 is 3.
    modelAllStateIds[i] = type * 100;
    for (int owned : playerModelStateIds)
      if (owned / 100 == type) modelAllStateIds[i] = owned;
  }
  SetModelIndex(modelIndex);
}

void CharacterShowcase::SetModelIndex(int index) {
  modelIndex = modelCount > 0 ? std::clamp(index, 0, modelCount - 1) : 0;
}

int CharacterShowcase::StateId() const {
  return modelIndex < static_cast<int>(modelAllStateIds.size()) ? modelAllStateIds[modelIndex] : 0;
}

void CharacterShowcase::InitPagePoint(bool firstInit) {
  if (pagePoint) pagePoint->Init(modelCount, modelIndex, firstInit);
}

void CharacterShowcase::Turn(int step) {
  AudioManger::Instance().PlaySound(SoundName::ButtonClick);
  if (modelCount <= 0) return;
  // Adding modelCount keeps the sum from going negative: with 5 characters, left from 0 gives (0 -
  // 1 + 5) % 5 = 4.
  modelIndex = (modelIndex + step + modelCount) % modelCount;
  if (pagePoint) step > 0 ? pagePoint->NextPage() : pagePoint->PrePage();
  if (onTurned) onTurned(modelIndex);
}

void CharacterShowcase::AddArrows(orvik::Node& parent, glm::vec2 centre, float halfGap, float size) {
  for (const bool right : {false, true}) {
    orvik::UIButton& arrow = orvik::UIFactory::Button(parent, right ? "RightButton" : "LeftButton",
                                                      centre + glm::vec2(right ? halfGap : -halfGap, 0.0f),
                                                      glm::vec2(size), "", MenuColors::kOrange);
    orvik::UIFactory::Icon(arrow.GetNode(), "Arrow", {0, 0}, glm::vec2(size * 0.58f), right ? "arrow_right" : "arrow_left")
        .depth = 1;
    arrow.onClick.push_back([this, right] { right ? TurnToRight() : TurnToLeft(); });
  }
}

void CharacterShowcase::TurnToLeft() { Turn(-1); }
void CharacterShowcase::TurnToRight() { Turn(1); }

void CharacterShowcase::AddSwipe(orvik::Node& area) {
  auto& swipe = area.AddComponent<SwipeArea>();
  swipe.onDown = [this](glm::vec2 at) { downPos = at; };
  swipe.onUp = [this](glm::vec2 at) {
    upPos = at;
    const float moved = upPos.x - downPos.x;
    // Dragging right brings back the character on the left, and dragging left the next one; a move
    // of exactly 30 does nothing.
    if (moved > kSwipeDistance)
      TurnToLeft();
    else if (moved < -kSwipeDistance)
      TurnToRight();
  };
}
