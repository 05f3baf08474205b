#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "platform/GuardedFile.h"
#include "platform/Json.h"

// The profile's file in the data folder, encoded with the profile password, with its last good
// copy beside it (see GuardedFile: a save never destroys what it replaces, and a file that
// does not decode or parse is moved aside, never overwritten).
//
// When the codec has no settings or the password is unusable, nothing can be read or written
// safely: the profile starts from its default for the session, every file stays where it is
// and saves fail. When the preferences were damaged and still read, the password of their
// last good copy is tried too, and put back when it is the one that opens the profile.
class ProfileStore {
 public:
  explicit ProfileStore(std::string fileName);

  struct Loaded {
    orvik::Json document;
    bool fromBackup = false;
  };
  // The profile from the file, or else from the backup; nothing when neither gives one.
  std::optional<Loaded> Load();
  // False, with the files untouched, when the document cannot be encoded or written, or when
  // saving is blocked (reported through SaveFailures as "The profile").
  bool Save(const orvik::Json& document);

  // Copies the file the profile came from aside, once a session, before a save replaces a value
  // that did not read: what the player had is kept even when the game cannot use it.
  void KeepAsItWas();

  const std::string& FileName() const { return file.FileName(); }
  const std::string& BackupName() const { return file.BackupName(); }

 private:
  void Block(std::string reason);
  // Whether the file or its backup decodes with `password`; touches nothing.
  bool OpensWith(const std::string& password) const;
  bool Decode(std::string_view text, const std::string& password, std::string& reason);

  orvik::GuardedFile file;
  // What the last accepted file held, and how many of its values did not read.
  orvik::Json decoded;
  int droppedValues = 0;
  std::string loadedName;
  bool keptAsItWas = false;
};
