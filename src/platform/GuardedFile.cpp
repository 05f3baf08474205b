#include "platform/GuardedFile.h"

#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/SaveFailures.h"

namespace orvik {

GuardedFile::GuardedFile(std::string name, std::string whatItHolds)
    : fileName(std::move(name)), backupName(fileName + ".bak"), what(std::move(whatItHolds)) {}

GuardedFile::Source GuardedFile::Load(const Check& check) {
  if (Files::Exists(fileName) && Accept(fileName, check)) return Source::File;
  if (Files::Exists(backupName) && Accept(backupName, check)) {
    // Put back in place at once: the next save then keeps this copy as the backup, so the last
    // good copy never falls more than one save behind.
    const bool restored = Files::Copy(backupName, fileName);
    Log::Warning(what, " restored from its last good copy ", backupName,
                 restored ? "" : "; it could not be written back in place yet");
    return Source::Backup;
  }
  return Source::Nothing;
}

bool GuardedFile::Accept(const std::string& name, const Check& check) {
  const std::optional<std::string> text = Files::ReadAll(name);
  if (!text) {
    MoveAside(name, "cannot be read");
    return false;
  }
  std::string reason;
  if (check(*text, reason)) return true;
  MoveAside(name, reason);
  return false;
}

void GuardedFile::MoveAside(const std::string& name, std::string_view reason) {
  if (const std::optional<std::string> aside = Files::MoveAside(name)) {
    Log::Error(what, ": file ", name, " ", reason, "; it is kept as ", *aside);
    return;
  }
  Log::Error(what, ": file ", name, " ", reason, " and cannot be moved aside");
  Block(name + " is unreadable and still in the way; its files are kept untouched this session");
}

void GuardedFile::Block(std::string reason) { blockReason = std::move(reason); }

bool GuardedFile::Save(std::string_view text) {
  if (blockReason) {
    SaveFailures::Report(what, false, *blockReason);
    return false;
  }
  const std::optional<std::filesystem::path> path = Files::PathOf(fileName);
  const std::optional<std::filesystem::path> backup = Files::PathOf(backupName);
  if (!path || !backup) {
    SaveFailures::Report(what, false, "the data folder cannot hold " + fileName);
    return false;
  }
  std::optional<std::string> backupFailure;
  bool unchanged = false;
  if (Files::Exists(fileName)) {
    const std::optional<std::string> previous = Files::ReadFile(*path);
    // A save point that changed nothing leaves both files as writing them would have, and
    // writes only what they lack: most of a start-up's saves change nothing, and each write
    // waits for the disk twice.
    unchanged = previous && *previous == text;
    const bool backupLevel = unchanged && Files::Exists(backupName) && Files::ReadFile(*backup) == previous;
    if (!backupLevel)
      backupFailure = previous ? Files::TryWriteFileAtomic(*backup, *previous) : "cannot read " + fileName;
  }
  if (!unchanged) {
    if (const std::optional<std::string> failure = Files::TryWriteFileAtomic(*path, text)) {
      SaveFailures::Report(what, false, *failure);
      return false;
    }
  }
  if (backupFailure) Log::Warning(what, ": the previous file could not be kept as ", backupName, ": ", *backupFailure);
  SaveFailures::Report(what, true);
  return true;
}

}  // namespace orvik
