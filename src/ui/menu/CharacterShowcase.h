#pragma once
#include <functional>
#include <vector>

#include <glm/vec2.hpp>


class PagePoint;
namespace orvik {
class Node;
}

// The characters a screen pages through, one shown at a time: every character of the model
// table, owned or not, with the state id the profile gives it.
class CharacterShowcase {
 public:
  // One state id per character: the owned state id (character × 100 + level), or character
  // × 100 when the character is not owned.
  std::vector<int> modelAllStateIds;
  std::vector<int> playerModelStateIds;
  int modelIndex = 0;
  int modelCount = 0;
  PagePoint* pagePoint = nullptr;
  // Called after every turn with the new index.
  std::function<void(int)> onTurned;
  glm::vec2 downPos{0.0f};
  glm::vec2 upPos{0.0f};

  // Reads the owned characters from the profile.
  void InitData();
  void SetModelIndex(int index);
  void TurnToLeft();
  void TurnToRight();
  // Lights the dot of the shown character (and makes the dots on the first call).
  void InitPagePoint(bool firstInit);

  // A horizontal swipe over `area` of more than 30 units turns the showcase.
  static constexpr float kSwipeDistance = 30.0f;
  void AddSwipe(orvik::Node& area);
  // The left and right arrow buttons ("LeftButton", "RightButton") that turn the showcase,
  // `halfGap` either side of `centre`.
  void AddArrows(orvik::Node& parent, glm::vec2 centre, float halfGap, float size);

  int StateId() const;
  int ModelType() const { return modelIndex + 1; }
  int ModelLevel() const { return StateId() % 100; }
  bool IsOwned() const { return ModelLevel() > 0; }

 private:
  void Turn(int step);
};
