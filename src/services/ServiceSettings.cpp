#include "services/ServiceSettings.h"

#include <optional>

#include "platform/Json.h"
#include "platform/Prefs.h"
#include "platform/Resources.h"

using namespace orvik;

std::string ServiceSettings::Get(std::string_view key) {
  if (std::string value = Prefs::GetString(key); !value.empty()) return value;
  const std::optional<std::string> text = Resources::LoadText("Config/Services");
  const std::optional<Json> document = text ? JsonText::Parse(*text, "Config/Services") : std::nullopt;
  return document && document->is_object() ? JsonText::GetString(*document, key) : std::string();
}
