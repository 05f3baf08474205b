#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "platform/Json.h"

// The profile's file in the data folder, encoded with the profile password, and the last good
// copy kept beside it ("<name>.bak").
//
// A save never destroys what it replaces: the previous file is copied to the backup first and
// the new text is written to a temporary file, flushed and renamed over the old one. A file
// that does not decode or parse is never overwritten: it is moved aside as
// "<name>.unreadable-<time stamp>" and logged, and the backup is tried next.
class ProfileStore {
 public:
  explicit ProfileStore(std::string fileName);

  struct Loaded {
    orvik::Json document;
    bool fromBackup = false;
  };
  // The profile from the file, or else from the backup; nothing when neither gives one.
  std::optional<Loaded> Load();
  // False, with a log line and the files untouched, when the document cannot be encoded or
  // written, or when an unreadable file could not be moved out of the way.
  bool Save(const orvik::Json& document);

  const std::string& FileName() const { return fileName; }
  const std::string& BackupName() const { return backupName; }

 private:
  std::optional<orvik::Json> Read(const std::string& name, const std::string& password);
  void MoveAside(const std::string& name, std::string_view reason);

  std::string fileName;
  std::string backupName;
  // Set when the files cannot be trusted to this session: the codec has no settings, or an
  // unreadable file is still in the way. Saving then would destroy something.
  bool savesBlocked = false;
};
