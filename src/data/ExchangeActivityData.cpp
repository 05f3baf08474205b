/*
 * Reads the activity's settings once, when the instance is constructed. A missing or non-object
 * document leaves the members at their defaults, off and 0.
 */
#include "data/ExchangeActivityData.h"

#include <algorithm>
#include <optional>
#include <string>

#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/Resources.h"

using namespace orvik;

ExchangeActivityData::ExchangeActivityData() {
  const std::optional<std::string> text = Resources::LoadText("Config/ExchangeActivity");
  const std::optional<Json> document = text ? JsonText::Parse(*text, "Config/ExchangeActivity") : std::nullopt;
  if (!document || !document->is_object()) {
    Log::Warning("Config/ExchangeActivity is missing or unreadable: no colour eggs show");
    return;
  }
  enabled = JsonText::GetBool(*document, "ActivityEnable");
  // Clamped so that an out-of-range setting still gives a usable chance: 1.5 becomes 1.
  probability = std::clamp(JsonText::GetFloat(*document, "Probability"), 0.0f, 1.0f);
}
