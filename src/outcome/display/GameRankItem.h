#pragma once
#include "platform/Component.h"

namespace orvik {
class Node;
class UISprite;
class UIText;
}  // namespace orvik

// One row of the ranking: the place, the character's portrait and name, and the race time, or
// the word for a car without one. The player's row is lit.
class GameRankItem : public orvik::Component {
 public:
  orvik::UIText* rankIndexText = nullptr;
  orvik::UIText* nameText = nullptr;
  orvik::UIText* timeText = nullptr;
  orvik::UIText* unFinishText = nullptr;
  orvik::UISprite* iconSprite = nullptr;
  int carId = 0;
  orvik::Node* particleGO = nullptr;

  // A row with its backing, under `parent` at `y`.
  static GameRankItem& Create(orvik::Node& parent, int index, float y);

  // A negative `useTime` is a car without a time: "Finished" after an elimination race (it
  // was knocked out), "Un Finish" otherwise.
  void SetData(int rank, int carId, float useTime, bool isPlayer);
};
