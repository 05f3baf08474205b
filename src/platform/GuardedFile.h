#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace orvik {

// A file in the data folder that keeps its last good copy beside it ("<name>.bak").
//
// A save never destroys what it replaces: the previous file is copied to the backup first and
// the new text is written to a temporary file, flushed and renamed over the old one. A file
// that is refused on loading is never overwritten: it is moved aside as
// "<name>.unreadable-<time stamp>" and logged, and the backup is tried next. Failed saves are
// reported through SaveFailures under `what` ("The profile"), so a save that keeps failing is
// logged once.
class GuardedFile {
 public:
  GuardedFile(std::string fileName, std::string what);

  // Says whether a text is usable; when it is not, `reason` says why, for the log line.
  using Check = std::function<bool(std::string_view text, std::string& reason)>;
  enum class Source { Nothing, File, Backup };
  // Hands the file's text, and then the backup's, to `check` until one is accepted; each one
  // refused is moved aside. An accepted backup is copied back in place of the file. Nothing
  // when neither exists or both are refused.
  Source Load(const Check& check);
  // False when the text could not be written or saving is blocked; the files are untouched.
  // When the file holds the text already it is not written again (its backup is, if it
  // differs), so both end as a save leaves them.
  bool Save(std::string_view text);
  // Keeps every file where it is for the rest of the session: saves fail with `reason`.
  void Block(std::string reason);
  bool Blocked() const { return blockReason.has_value(); }

  const std::string& FileName() const { return fileName; }
  const std::string& BackupName() const { return backupName; }
  const std::string& What() const { return what; }

 private:
  bool Accept(const std::string& name, const Check& check);
  void MoveAside(const std::string& name, std::string_view reason);

  std::string fileName;
  std::string backupName;
  std::string what;
  std::optional<std::string> blockReason;
};

}  // namespace orvik
