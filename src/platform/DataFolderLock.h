#pragma once
#include <filesystem>
#include <string>

namespace orvik {

// Keeps a second instance of the game out of a data folder while one uses it: two writers
// on one folder would overwrite each other's saves. The lock is an advisory lock on the file
// "orvik-kart.lock" in the folder, held for the life of the process (the system drops it
// when the process ends, however it ends).
class DataFolderLock {
 public:
  static constexpr const char* kFileName = "orvik-kart.lock";

  enum class Result {
    Locked,   // this process owns the folder now
    InUse,    // another process holds it
    Unlocked  // the folder's file system cannot lock: the game runs without the protection
  };
  // `reason` says why for InUse and Unlocked.
  static Result Acquire(const std::filesystem::path& folder, std::string& reason);
  // Lets the folder go (tests; a real run keeps it until it exits).
  static void Release();
};

}  // namespace orvik
