/*
 * Holds the data folder by keeping one descriptor open with an exclusive flock on it; Acquire
 * gives up an earlier hold first, so a failed call leaves this process without a lock.
 */
#include "platform/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace orvik {
namespace {

int& HeldDescriptor() {
  static int descriptor = -1;
  return descriptor;
}

}  // namespace

DataFolderLock::Result DataFolderLock::Acquire(const std::filesystem::path& folder, std::string& reason) {
  Release();
  const std::filesystem::path path = folder / kFileName;
  const int descriptor = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (descriptor < 0) {
    reason = "cannot open " + path.string() + ": " + std::strerror(errno);
    return Result::Unlocked;
  }
  if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
    // Saved first, because close may overwrite errno.
    const int error = errno;
    ::close(descriptor);
    // With LOCK_NB, flock returns this at once instead of waiting for the holder.
    if (error == EWOULDBLOCK) {
      reason = "another Orvik Kart is using the data folder " + folder.string();
      return Result::InUse;
    }
    reason = "cannot lock " + path.string() + ": " + std::strerror(error);
    return Result::Unlocked;
  }
  HeldDescriptor() = descriptor;
  return Result::Locked;
}

void DataFolderLock::Release() {
  // -1 means nothing is held, so a repeated Release does nothing.
  if (HeldDescriptor() < 0) return;
  ::close(HeldDescriptor());
  HeldDescriptor() = -1;
}

}  // namespace orvik
