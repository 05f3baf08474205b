#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "race/track/RoadPath.h"

namespace orvik {
class Node;
}

// Road models and sceneries are made in code from the track they belong to. Each resource name
// ("Road/Asphalt", "Environment/Meadow") maps to a builder that puts the model under a parent
// node; the race's views register theirs when the game starts.
class TrackModelRegistry {
 public:
  // Makes the model as a child of `parent` and returns its node.
  using Builder = std::function<orvik::Node*(orvik::Node& parent, const RoadPath& path)>;

  static void Register(std::string_view resource, Builder builder);
  static bool Has(std::string_view resource);
  // The built model, or nullptr (with a log line) when no builder has the name.
  static orvik::Node* Build(std::string_view resource, orvik::Node& parent, const RoadPath& path);
  static void Clear();
};
