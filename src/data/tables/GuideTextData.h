#pragma once
#include <string>

#include <glm/vec3.hpp>

#include "data/tables/IData.h"
#include "platform/Singleton.h"

// Texts and placement of the tutorial's speech bubbles, one row per tutorial step.
class GuideTextData : public IData, public orvik::SingletonBase<GuideTextData> {
 public:
  GuideTextData() : IData("Data/GuideTextData") {}

  bool GetIsShow(int id) { return ReadBool("IsShow", id); }
  const std::string& GetText(int id) { return GetProperty("Text", id); }
  // "Position" split at "*": pieces 2, 3 and 4 are x, y and z; the first piece is a label.
  glm::vec3 GetPosition(int id);
  float GetXScale(int id) { return ReadFloat("XScale", id); }
};
