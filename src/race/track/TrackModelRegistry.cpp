/*
 * Keeps the model builders in one map by resource name and runs the matching one on request, so a
 * builder has to be registered before its model is asked for.
 */
#include "race/track/TrackModelRegistry.h"

#include <map>

#include "platform/Log.h"

using namespace orvik;

namespace {
std::map<std::string, TrackModelRegistry::Builder, std::less<>>& Builders() {
  // Created on the first call, so it exists however early a registration comes.
  static std::map<std::string, TrackModelRegistry::Builder, std::less<>> builders;
  return builders;
}
}  // namespace

void TrackModelRegistry::Register(std::string_view resource, Builder builder) {
  // Registering a name again replaces its builder.
  Builders()[std::string(resource)] = std::move(builder);
}

bool TrackModelRegistry::Has(std::string_view resource) {
  return Builders().find(resource) != Builders().end();
}

Node* TrackModelRegistry::Build(std::string_view resource, Node& parent, const RoadPath& path) {
  auto found = Builders().find(resource);
  if (found == Builders().end()) {
    Log::Warning("TrackModelRegistry: no model is made for \"", resource, "\"");
    return nullptr;
  }
  return found->second(parent, path);
}

void TrackModelRegistry::Clear() { Builders().clear(); }
