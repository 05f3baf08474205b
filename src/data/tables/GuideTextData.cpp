/*
 * Turns a "Position" cell into a vector, with the zero vector for a missing or malformed cell.
 */
#include "data/tables/GuideTextData.h"

#include "data/ConvertTool.h"

glm::vec3 GuideTextData::GetPosition(int id) {
  const std::string& cell = GetProperty("Position", id);
  if (IsMissing(cell)) return glm::vec3(0.0f);
  std::size_t label = cell.find('*');
  // Everything up to the first "*" is dropped: "a*1*2*3" leaves "1*2*3" to convert.
  std::optional<glm::vec3> position =
      label == std::string::npos ? std::nullopt
                                 : ConvertTool::StringToVector3(std::string_view(cell).substr(label + 1), '*', false);
  if (position) return *position;
  ReportBadCell("Position", id, cell, "a label and three numbers joined by \"*\"");
  return glm::vec3(0.0f);
}
