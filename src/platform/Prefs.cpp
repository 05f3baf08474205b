#include "platform/Prefs.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "platform/Files.h"
#include "platform/GuardedFile.h"
#include "platform/Json.h"
#include "platform/Log.h"

// The file is one JSON object from key to value, keys in sorted order, and the value's JSON
// kind is the entry's type: {"Coins":5,"Volume":0.5,"Name":"Ada"}. Json writes every float
// with a decimal point (1.0, never 1), so an int and a float never read back as each other.

namespace orvik {
namespace {

using Value = std::variant<int, float, std::string>;

// A save that fails waits this many more end-of-frame saves each time, up to the cap (about a
// minute at 60 frames a second), so a folder that cannot be written is not hammered.
constexpr int kMaxSaveWait = 4096;

struct Store {
  std::map<std::string, Value, std::less<>> entries;
  bool dirty = false;
  GuardedFile file{std::string(Prefs::kFileName), "The settings"};
  int saveWait = 0;       // the wait after the last failure
  int callsToSkip = 0;    // end-of-frame saves still to skip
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
  if (value.is_number_integer()) {
    if (const auto number = JsonText::ToInt(value)) return *number;
    return std::nullopt;
  }
  if (value.is_number_float()) return value.get<float>();
  if (value.is_string()) return value.get<std::string>();
  return std::nullopt;
}

}  // namespace

void Prefs::Load() {
  Reset();
  Store& store = TheStore();
  Json document;
  int dropped = 0;
  const GuardedFile::Source source = store.file.Load([&](std::string_view text, std::string& reason) {
    std::optional<Json> parsed = JsonText::Parse(text, kFileName, &dropped);
    if (!parsed || !parsed->is_object()) {
      reason = "does not load";
      return false;
    }
    document = std::move(*parsed);
    return true;
  });
  if (source == GuardedFile::Source::Nothing) return;
  bool skipped = dropped > 0;
  for (const auto& [key, value] : document.items()) {
    if (auto entry = FromJson(value)) {
      store.entries.insert_or_assign(key, std::move(*entry));
    } else {
      Log::Warning("Prefs: skipped \"", key, "\" in ", kFileName, ": not an int, float or string");
      skipped = true;
    }
  }
  const std::string& name = source == GuardedFile::Source::Backup ? store.file.BackupName() : store.file.FileName();
  // The next save drops what was skipped, so the file as it was is kept beside it.
  if (skipped) {
    if (const auto aside = Files::CopyAside(name)) Log::Warning("Prefs: kept a copy of ", name, " as ", *aside);
  }
  // What came back from the last good copy is written as the file again at once.
  if (source == GuardedFile::Source::Backup) store.dirty = true;
}

bool Prefs::Save() {
  Json document = Json::object();
  Store& store = TheStore();
  for (const auto& entry : store.entries) {
    const std::string& key = entry.first;
    std::visit([&document, &key](const auto& held) { document[key] = held; }, entry.second);
  }
  if (!store.file.Save(JsonText::Dump(document))) {
    store.saveWait = std::min(std::max(1, store.saveWait * 2), kMaxSaveWait);
    store.callsToSkip = store.saveWait;
    return false;
  }
  store.dirty = false;
  store.saveWait = 0;
  store.callsToSkip = 0;
  return true;
}

bool Prefs::SaveIfDirty() {
  if (!IsDirty()) return true;
  Store& store = TheStore();
  if (store.callsToSkip > 0) {
    --store.callsToSkip;
    return false;
  }
  return Save();
}

bool Prefs::IsDirty() { return TheStore().dirty; }

void Prefs::Reset() { TheStore() = Store{}; }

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

std::string Prefs::GetStringFromBackup(std::string_view key) {
  const std::string& name = TheStore().file.BackupName();
  if (!Files::Exists(name)) return {};
  const std::optional<std::string> text = Files::ReadAll(name);
  const std::optional<Json> document = text ? JsonText::Parse(*text, name) : std::nullopt;
  return document ? JsonText::GetString(*document, key) : std::string();
}

bool Prefs::HasKey(std::string_view key) { return TheStore().entries.contains(key); }

void Prefs::DeleteKey(std::string_view key) {
  auto& entries = TheStore().entries;
  const auto found = entries.find(key);
  if (found == entries.end()) return;
  entries.erase(found);
  TheStore().dirty = true;
}

void Prefs::DeleteKeysStartingWith(std::string_view prefix) {
  auto& entries = TheStore().entries;
  const auto erased = std::erase_if(entries, [&](const auto& entry) { return entry.first.starts_with(prefix); });
  if (erased > 0) TheStore().dirty = true;
}

void Prefs::DeleteAll() {
  if (TheStore().entries.empty()) return;
  TheStore().entries.clear();
  TheStore().dirty = true;
}

}  // namespace orvik
