#include "data/profile/ProfileStore.h"

#include "data/profile/DesCode.h"
#include "platform/Files.h"
#include "platform/Log.h"

using namespace orvik;

namespace {

bool IsBlankOrNull(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  if (text.empty()) return true;
  if (text.size() != 4) return false;
  for (std::size_t i = 0; i < 4; ++i)
    if ((text[i] | 0x20) != "null"[i]) return false;
  return true;
}

}  // namespace

ProfileStore::ProfileStore(std::string name) : fileName(std::move(name)), backupName(fileName + ".bak") {}

std::optional<ProfileStore::Loaded> ProfileStore::Load() {
  if (!DesCode::IsConfigured()) {
    Log::Error("The profile codec has no settings: the profile starts from its default and is not saved");
    savesBlocked = true;
    return std::nullopt;
  }
  const std::string password = DesCode::PassWord();
  for (const std::string* name : {&fileName, &backupName}) {
    if (!Files::Exists(*name)) continue;
    if (std::optional<Json> document = Read(*name, password)) {
      if (name == &backupName) Log::Warning("Profile restored from its last good copy ", backupName);
      return Loaded{std::move(*document), name == &backupName};
    }
  }
  return std::nullopt;
}

std::optional<Json> ProfileStore::Read(const std::string& name, const std::string& password) {
  std::optional<std::string> line = Files::ReadFirstLine(name);
  if (!line) {
    MoveAside(name, "cannot be read");
    return std::nullopt;
  }
  std::optional<std::string> text = DesCode::DecryptDES(*line, password);
  if (!text) {
    MoveAside(name, "does not decode (damaged, or written by another installation)");
    return std::nullopt;
  }
  if (IsBlankOrNull(*text)) {
    MoveAside(name, "holds no profile");
    return std::nullopt;
  }
  std::optional<Json> document = JsonText::Parse(*text, name);
  if (!document || !document->is_object()) {
    MoveAside(name, "is not a JSON object");
    return std::nullopt;
  }
  return document;
}

void ProfileStore::MoveAside(const std::string& name, std::string_view reason) {
  if (std::optional<std::string> aside = Files::MoveAside(name)) {
    Log::Error("Profile file ", name, " ", reason, "; it is kept as ", *aside);
    return;
  }
  Log::Error("Profile file ", name, " ", reason,
             " and cannot be moved aside; the profile will not be saved this session");
  savesBlocked = true;
}

bool ProfileStore::Save(const Json& document) {
  if (savesBlocked) {
    Log::Error("Profile not saved: its files are kept untouched this session");
    return false;
  }
  std::optional<std::string> text = DesCode::EncryptDES(JsonText::Dump(document), DesCode::PassWord());
  if (!text) {
    Log::Error("Profile not saved: it could not be encoded");
    return false;
  }
  if (Files::Exists(fileName) && !Files::Copy(fileName, backupName))
    Log::Warning("Profile: could not keep the previous file as ", backupName);
  if (!Files::WriteAtomic(fileName, *text)) {
    Log::Error("Profile not saved: writing ", fileName, " failed");
    return false;
  }
  return true;
}
