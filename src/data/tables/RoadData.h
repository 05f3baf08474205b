#pragma once
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "data/tables/IData.h"
#include "platform/Singleton.h"

// Control points of the tracks: "Content" holds points separated by "^", each "x*y*z".
class RoadData : public IData, public orvik::SingletonBase<RoadData> {
 public:
  RoadData() : IData("Data/RoadData") {}
  using IData::RefreshData;

  const std::string& GetNote(int id) { return GetProperty("Note", id); }
  const std::string& GetType(int id) { return GetProperty("Type", id); }
  const std::string& GetContent(int id) { return GetProperty("Content", id); }
  std::vector<glm::vec3> GetPointList(int id);
};
