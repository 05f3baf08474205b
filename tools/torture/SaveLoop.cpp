/*
 * Runs the save loop and the folder check on one shared start: Open takes the folder's lock,
 * points the file layer at it, then loads preferences and profile. The lock comes first so that a
 * folder in use is refused before anything is read.
 */
#include "torture/SaveLoop.h"

#include <unistd.h>

#include <cstdio>
#include <string>

#include "data/profile/PlayerData.h"
#include "platform/DataFolderLock.h"
#include "platform/Files.h"
#include "platform/Prefs.h"

using namespace orvik;

namespace {

constexpr const char* kCountKey = "TortureCount";

// Straight to the file, unbuffered: the line must be there the moment before a kill.
void Say(const char* what, int number) {
  const std::string line = std::string(what) + " " + std::to_string(number) + "\n";
  [[maybe_unused]] const ssize_t written = ::write(STDOUT_FILENO, line.data(), line.size());
}

bool Open(const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  std::string reason;
  if (DataFolderLock::Acquire(folder, reason) == DataFolderLock::Result::InUse) {
    std::fprintf(stderr, "save loop: %s\n", reason.c_str());
    return false;
  }
  Files::SetDataFolder(folder);
  Prefs::Load();
  PlayerData::Instance();
  return true;
}

}  // namespace

int RunSaveLoop(const std::filesystem::path& folder) {
  if (!Open(folder)) return 1;
  PlayerData& profile = PlayerData::Instance();
  while (true) {
    // Counts on from the loaded coins and gives both stores the same number: coins 7 and count 6
    // both become 8.
    const int next = profile.GetItemNum(PlayerData::ItemType::Coin) + 1;
    profile.SetItemNum(PlayerData::ItemType::Coin, next);
    Prefs::SetInt(kCountKey, next);
    Say("begin", next);
    // The profile goes first and its failure skips the preferences, so a kill between the two can
    // leave the coins one ahead of the count.
    const bool saved = profile.SaveData() && Prefs::Save();
    Say(saved ? "saved" : "failed", next);
    if (!saved) return 3;
  }
}

int RunCheck(const std::filesystem::path& folder) {
  if (!Open(folder)) return 1;
  std::printf("coins %d count %d\n", PlayerData::Instance().GetItemNum(PlayerData::ItemType::Coin),
              Prefs::GetInt(kCountKey));
  return 0;
}
