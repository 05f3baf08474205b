/*
 * Looks up service settings by key in JSON files under Config/, and checks fetched bodies before
 * use. Both lookups go through Settings, which turns a missing, unparsable or non-object file into
 * no document, so callers get an empty result.
 */
#include "services/RemoteAddress.h"

#include <optional>

#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Resources.h"
#include "platform/Web.h"

using namespace orvik;

namespace {

std::optional<Json> Settings(std::string_view configFile) {
  const std::string name = "Config/" + std::string(configFile);
  const std::optional<std::string> text = Resources::LoadText(name);
  std::optional<Json> document = text ? JsonText::Parse(*text, name) : std::nullopt;
  if (!document || !document->is_object()) return std::nullopt;
  return document;
}

}  // namespace

std::string RemoteAddress(std::string_view key, std::string_view configFile) {
  // An empty preference counts as unset, so it cannot blank out the file's setting.
  if (std::string address = Prefs::GetString(key); !address.empty()) return address;
  const std::optional<Json> document = Settings(configFile);
  return document ? JsonText::GetString(*document, key) : std::string();
}

std::vector<std::string> RemoteSettingList(std::string_view key, std::string_view configFile) {
  std::vector<std::string> list;
  const std::optional<Json> document = Settings(configFile);
  if (!document) return list;
  const auto found = document->find(std::string(key));
  if (found == document->end() || !found->is_array()) return list;
  // Entries that are not text keep their place as empty strings, so indexes still match the file:
  // ["a", 5, "b"] gives "a", "", "b".
  for (const Json& entry : *found) list.push_back(entry.is_string() ? entry.get<std::string>() : std::string());
  return list;
}

// The pointer leads into `result` itself, so it must not be used after that object is gone or its
// body changes.
const std::string* DownloadedText(const WebResult& result) {
  if (result.succeeded && !result.body.empty()) return &result.body;
  Log::Error("Error! No Data has been downloaded");
  return nullptr;
}
