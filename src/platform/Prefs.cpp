#include "platform/Prefs.h"

#include <cmath>
#include <limits>
#include <optional>

#include "platform/Files.h"
#include "platform/Json.h"
#include "platform/Log.h"

// The file is one JSON object from key to value, keys in sorted order, and the value's JSON
// kind is the entry's type: {"Coins":5,"Volume":0.5,"Name":"Ada"}. Json writes every float
// with a decimal point (1.0, never 1), so an int and a float never read back as each other.

namespace orvik {
namespace {

using Value = std::variant<int, float, std::string>;

struct Store {
  std::map<std::string, Value, std::less<>> entries;
  bool dirty = false;
};

Store& TheStore() {
  static Store store;
  return store;
}

template <typename T, typename Fallback>
T Get(std::string_view key, Fallback fallback) {
  const auto& entries = TheStore().entries;
  const auto found = entries.find(key);
  if (found == entries.end() || !std::holds_alternative<T>(found->second)) return T(fallback);
  return std::get<T>(found->second);
}

void Put(std::string_view key, Value value) {
  Store& store = TheStore();
  const auto found = store.entries.find(key);
  if (found != store.entries.end() && found->second == value) return;
  store.entries.insert_or_assign(std::string(key), std::move(value));
  store.dirty = true;
}

std::optional<Value> FromJson(const Json& value) {
  if (value.is_number_unsigned()) {
    const auto number = value.get<std::uint32_t>();
    if (number <= static_cast<std::uint32_t>(std::numeric_limits<int>::max())) return static_cast<int>(number);
    return std::nullopt;
  }
  if (value.is_number_integer()) return value.get<int>();
  if (value.is_number_float()) return value.get<float>();
  if (value.is_string()) return value.get<std::string>();
  return std::nullopt;
}

void KeepUnreadableAside() {
  if (const auto aside = Files::MoveAside(Prefs::kFileName))
    Log::Error("Prefs: ", Prefs::kFileName, " does not load; kept it as ", *aside, " and started empty");
  else
    Log::Error("Prefs: ", Prefs::kFileName, " does not load and could not be kept aside; started empty");
}

}  // namespace

void Prefs::Load() {
  Reset();
  if (!Files::Exists(kFileName)) return;
  const auto text = Files::ReadAll(kFileName);
  const auto document = text ? JsonText::Parse(*text, kFileName) : std::nullopt;
  if (!document || !document->is_object()) {
    KeepUnreadableAside();
    return;
  }
  bool skipped = false;
  for (const auto& [key, value] : document->items()) {
    if (auto entry = FromJson(value)) {
      TheStore().entries.insert_or_assign(key, std::move(*entry));
    } else {
      Log::Warning("Prefs: skipped \"", key, "\" in ", kFileName, ": not an int, float or string");
      skipped = true;
    }
  }
  // The next save drops what was skipped, so the file as it was is kept beside it.
  if (skipped) {
    if (const auto aside = Files::CopyAside(kFileName))
      Log::Warning("Prefs: kept a copy of ", kFileName, " as ", *aside);
  }
}

bool Prefs::Save() {
  Json document = Json::object();
  for (const auto& entry : TheStore().entries) {
    const std::string& key = entry.first;
    std::visit([&document, &key](const auto& held) { document[key] = held; }, entry.second);
  }
  if (!Files::WriteAtomic(kFileName, JsonText::Dump(document))) return false;
  TheStore().dirty = false;
  return true;
}

bool Prefs::SaveIfDirty() { return !IsDirty() || Save(); }

bool Prefs::IsDirty() { return TheStore().dirty; }

void Prefs::Reset() {
  TheStore().entries.clear();
  TheStore().dirty = false;
}

int Prefs::GetInt(std::string_view key, int fallback) { return Get<int>(key, fallback); }

float Prefs::GetFloat(std::string_view key, float fallback) { return Get<float>(key, fallback); }

std::string Prefs::GetString(std::string_view key, std::string_view fallback) {
  return Get<std::string>(key, fallback);
}

void Prefs::SetInt(std::string_view key, int value) { Put(key, value); }

void Prefs::SetFloat(std::string_view key, float value) {
  if (!std::isfinite(value)) {
    Log::Warning("Prefs: \"", key, "\" not set: ", value, " cannot be stored");
    return;
  }
  Put(key, value);
}

void Prefs::SetString(std::string_view key, std::string_view value) { Put(key, std::string(value)); }

bool Prefs::HasKey(std::string_view key) { return TheStore().entries.contains(key); }

void Prefs::DeleteKey(std::string_view key) {
  auto& entries = TheStore().entries;
  const auto found = entries.find(key);
  if (found == entries.end()) return;
  entries.erase(found);
  TheStore().dirty = true;
}

void Prefs::DeleteAll() {
  if (TheStore().entries.empty()) return;
  TheStore().entries.clear();
  TheStore().dirty = true;
}

}  // namespace orvik
