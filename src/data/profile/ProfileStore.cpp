/*
 * Turns the profile document into encoded text and back, and settles which password and which copy
 * of the file to use. Load gathers the candidate passwords, then gives GuardedFile a check that
 * runs Decode with each; the accepted document waits in `decoded` until Load hands it out. Save
 * encodes with the current password, so Load first puts back an older one that proved right. Once
 * Block has run, Save fails without encoding anything.
 */
#include "data/profile/ProfileStore.h"

#include <algorithm>
#include <vector>

#include "data/profile/DesCode.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/SaveFailures.h"

using namespace orvik;

namespace {

// Trims spaces and tabs, then compares without regard to case, since `| 0x20` lowers ASCII
// letters: " NULL " counts as null, "nul" does not.
bool IsBlankOrNull(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  if (text.empty()) return true;
  if (text.size() != 4) return false;
  for (std::size_t i = 0; i < 4; ++i)
    if ((text[i] | 0x20) != "null"[i]) return false;
  return true;
}

// Without a newline, find gives npos and the whole text stays; "abc\r\nxyz" gives "abc".
std::string_view FirstLine(std::string_view text) {
  text = text.substr(0, text.find('\n'));
  if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
  return text;
}

}  // namespace

ProfileStore::ProfileStore(std::string name) : file(std::move(name), "The profile") {}

std::optional<ProfileStore::Loaded> ProfileStore::Load() {
  // Either way nothing can be read or written safely; the one log line says so, and the
  // player hears of it like of any save that fails.
  if (!DesCode::IsConfigured()) {
    Block("the profile codec has no settings; the profile starts from its default");
    return std::nullopt;
  }
  // The password lives in the preferences; when they were damaged in a way that still reads,
  // the one in their last good copy may be the one the profile was written with.
  std::vector<std::string> passwords;
  // The current password comes first, so it wins when both would open the profile.
  for (std::string candidate : {DesCode::PassWord(), Prefs::GetStringFromBackup("KeyString")})
    if (DesCode::IsUsablePassWord(candidate) && std::find(passwords.begin(), passwords.end(), candidate) == passwords.end())
      passwords.push_back(std::move(candidate));
  const bool currentUsable = DesCode::IsUsablePassWord(DesCode::PassWord());
  // With the current password unusable, front() is the backup's. It must open a file here, before
  // file.Load, which moves files that do not decode aside.
  if (passwords.empty() || (!currentUsable && !OpensWith(passwords.front()))) {
    Block(Log::Join("its password (\"KeyString\" in ", Prefs::kFileName,
                    ") is unusable: it needs 8 ASCII characters. The profile starts from its "
                    "default and its files are left as they are"));
    return std::nullopt;
  }
  std::string usedPassword;
  const GuardedFile::Source source = file.Load([&](std::string_view text, std::string& reason) {
    for (const std::string& password : passwords) {
      if (Decode(text, password, reason)) {
        usedPassword = password;
        return true;
      }
    }
    return false;
  });
  // `usedPassword` stays empty when no file was accepted, and the preferences are then left alone.
  if (!usedPassword.empty() && usedPassword != DesCode::PassWord()) {
    Log::Warning("The profile opens with the password of the last good copy of ", Prefs::kFileName,
                 ", not with the one in the file; that one is used again");
    Prefs::SetString("KeyString", usedPassword);
    Prefs::Save();
  }
  if (source == GuardedFile::Source::Nothing) return std::nullopt;
  loadedName = source == GuardedFile::Source::Backup ? file.BackupName() : file.FileName();
  // Needs `loadedName` from the line above; with an empty name KeepAsItWas does nothing.
  if (droppedValues > 0) KeepAsItWas();
  return Loaded{std::move(decoded), source == GuardedFile::Source::Backup};
}

bool ProfileStore::OpensWith(const std::string& password) const {
  for (const std::string& name : {file.FileName(), file.BackupName()}) {
    const std::optional<std::string> text = Files::Exists(name) ? Files::ReadAll(name) : std::nullopt;
    if (text && DesCode::DecryptDES(FirstLine(*text), password)) return true;
  }
  return false;
}

void ProfileStore::Block(std::string reason) {
  file.Block(reason);
  SaveFailures::Report(file.What(), false, reason);
}

void ProfileStore::KeepAsItWas() {
  if (keptAsItWas || loadedName.empty() || !Files::Exists(loadedName)) return;
  // Set before the copy is tried, so a failed copy is not attempted again.
  keptAsItWas = true;
  if (const std::optional<std::string> aside = Files::CopyAside(loadedName))
    Log::Warning("The profile: ", loadedName, " as it was loaded is kept as ", *aside);
}

// The members change only after every check has passed, so a rejected text leaves the earlier
// `decoded` and `droppedValues` in place. When several passwords fail, `reason` holds the last
// one's failure.
bool ProfileStore::Decode(std::string_view text, const std::string& password, std::string& reason) {
  std::optional<std::string> plain = DesCode::DecryptDES(FirstLine(text), password);
  if (!plain) {
    reason = "does not decode (damaged, or written by another installation)";
    return false;
  }
  if (IsBlankOrNull(*plain)) {
    reason = "holds no profile";
    return false;
  }
  int dropped = 0;
  std::optional<Json> document = JsonText::Parse(*plain, file.FileName(), &dropped);
  if (!document || !document->is_object()) {
    reason = "is not a JSON object";
    return false;
  }
  decoded = std::move(*document);
  droppedValues = dropped;
  return true;
}

bool ProfileStore::Save(const Json& document) {
  // A blocked store fails with the reason it was blocked for, before anything is encoded.
  if (file.Blocked()) return file.Save({});
  std::optional<std::string> text = DesCode::EncryptDES(JsonText::Dump(document), DesCode::PassWord());
  if (!text) {
    SaveFailures::Report(file.What(), false, "it could not be encoded");
    return false;
  }
  return file.Save(*text);
}
