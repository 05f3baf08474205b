/*
 * Parses a road's content cell into control points; a missing or unreadable cell gives an empty
 * list, and the unreadable one is also reported.
 */
#include "data/tables/RoadData.h"

#include "data/ConvertTool.h"

std::vector<glm::vec3> RoadData::GetPointList(int id) {
  const std::string& content = GetContent(id);
  if (IsMissing(content)) return {};
  if (std::optional<std::vector<glm::vec3>> points = ConvertTool::StringToVector3Array(content, '^', '*'))
    return std::move(*points);
  ReportBadCell("Content", id, content, "a list of points");
  return {};
}
