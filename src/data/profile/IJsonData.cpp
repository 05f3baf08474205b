/*
 * Serves values from a live JSON map and fills its gaps from a template. GetProperty goes through
 * FindOrFill, which copies a missing top-level key into the live map; the two-key read repeats
 * this one level down. Because reads can add keys, they change what Document returns. Nothing is
 * written to disk here.
 */
#include "data/profile/IJsonData.h"

#include "platform/Log.h"
#include "platform/Resources.h"

using namespace orvik;

namespace {

// A static object, as GetProperty returns references and needs one that outlives the call.
const Json& Null() {
  static const Json null;
  return null;
}

}  // namespace

IJsonData::IJsonData(std::string_view fileName) : documentName(fileName) {
  miniOriginalFileJsonData = LoadDocument(fileName);
  miniJsonData = miniOriginalFileJsonData;
}

Json IJsonData::LoadDocument(std::string_view fileName) {
  std::string path = "Data/" + std::string(fileName);
  std::optional<std::string> text = Resources::LoadText(path);
  std::optional<Json> document = text ? JsonText::Parse(*text, path) : std::nullopt;
  if (document && document->is_object()) return std::move(*document);
  Log::Error(path, " is missing or not a JSON object; its values read as missing");
  return Json::object();
}

Json* IJsonData::FindOrFill(std::string_view key, bool reportMissing) {
  if (auto found = miniJsonData.find(key); found != miniJsonData.end()) return &*found;
  auto original = miniOriginalFileJsonData.find(key);
  if (original == miniOriginalFileJsonData.end()) {
    if (reportMissing)
      Log::Error(documentName, ": key \"", key, "\" is in neither the data nor its template");
    return nullptr;
  }
  // The copy lands in the live map, so later changes to it leave the template as it was.
  return &(miniJsonData[std::string(key)] = *original);
}

const Json& IJsonData::GetProperty(std::string_view key) {
  const Json* value = FindOrFill(key, true);
  return value ? *value : Null();
}

const Json& IJsonData::GetProperty(std::string_view key, std::string_view secondKey) {
  Json* map = FindOrFill(key, true);
  if (!map || !map->is_object()) {
    if (map) Log::Error(documentName, ": \"", key, "\" is not a map");
    return Null();
  }
  if (auto found = map->find(secondKey); found != map->end()) return *found;
  const Json* original = nullptr;
  if (auto outer = miniOriginalFileJsonData.find(key);
      outer != miniOriginalFileJsonData.end() && outer->is_object())
    if (auto inner = outer->find(secondKey); inner != outer->end()) original = &*inner;
  if (!original) {
    Log::Error(documentName, ": key \"", key, "/", secondKey,
               "\" is in neither the data nor its template");
    return Null();
  }
  return (*map)[std::string(secondKey)] = *original;
}

void IJsonData::SetProperty(std::string_view key, Json value) {
  miniJsonData[std::string(key)] = std::move(value);
}

// With a missing map, FindOrFill first brings in the template's whole map, so its other keys are
// kept beside the new one. If neither side has the key, the new slot is null and becomes an empty
// map without an error line.
void IJsonData::SetProperty(std::string_view key, std::string_view secondKey, Json value) {
  Json* map = FindOrFill(key, false);
  if (!map) map = &miniJsonData[std::string(key)];
  if (!map->is_object()) {
    if (!map->is_null())
      Log::Error(documentName, ": \"", key, "\" was not a map and is replaced by one");
    *map = Json::object();
  }
  (*map)[std::string(secondKey)] = std::move(value);
}
