/*
 * Turns relative names into paths under one process-wide folder and does the file work there with
 * POSIX calls, std::filesystem and stdio. Functions that take a name resolve it through PathOf and
 * JoinInside first, so a refused name ends as false or nothing. Writes by name run from
 * WriteAtomic down to TryWriteFileAtomic, which fills a sibling temporary file, renames it and
 * syncs the folder. SetDataFolder has to run before names are used, because an empty folder
 * refuses them all.
 */
#include "platform/Files.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/Device.h"
#include "platform/Log.h"

namespace fs = std::filesystem;

namespace orvik {
namespace {

fs::path& Folder() {
  static fs::path folder;
  return folder;
}

// Reads errno when called, so it has to follow the failed call before a close or remove can
// overwrite the cause.
std::string Reason() { return std::strerror(errno); }

// The temporary file is always a new file of our own: created exclusively and never through
// a link, so a name planted in the data folder cannot send the player's data elsewhere. One
// left by a run that was killed (or planted) is removed first; the folder lock keeps another
// instance from owning it.
int CreateTemporary(const fs::path& path) {
  constexpr int kFlags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
  int descriptor = ::open(path.c_str(), kFlags, 0644);
  if (descriptor < 0 && errno == EEXIST && ::unlink(path.c_str()) == 0)
    descriptor = ::open(path.c_str(), kFlags, 0644);
  return descriptor;
}

// Nothing on success, else what went wrong.
std::optional<std::string> WriteAndSync(const fs::path& path, std::string_view text) {
  const int descriptor = CreateTemporary(path);
  if (descriptor < 0) return "cannot create " + path.string() + ": " + Reason();
  std::optional<std::string> failure;
  std::size_t done = 0;
  while (done < text.size() && !failure) {
    // A write may take fewer bytes than asked: of 10000 bytes the first call may take 4096, and
    // the next one then asks for 5904 from offset 4096. EINTR just tries again.
    const ssize_t count = ::write(descriptor, text.data() + done, text.size() - done);
    if (count > 0)
      done += static_cast<std::size_t>(count);
    else if (count < 0 && errno != EINTR)
      failure = "cannot write " + path.string() + ": " + Reason();
  }
  // Synced before the caller renames the file: otherwise a crash could leave the final name on
  // data that never reached the disk.
  if (!failure && ::fsync(descriptor) != 0) failure = "cannot write " + path.string() + ": " + Reason();
  // Closed after a failure too, to release the descriptor, but its error counts only when nothing
  // failed earlier, so the first cause is reported.
  if (::close(descriptor) != 0 && !failure) failure = "cannot finish " + path.string() + ": " + Reason();
  return failure;
}

// Makes the rename itself durable. Some file systems cannot sync a folder; the file's own
// data is on disk already, so that is not a failure.
void SyncFolder(const fs::path& folder) {
  // A bare file name has an empty parent path, which stands for the current folder.
  const int descriptor = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) return;
  ::fsync(descriptor);
  ::close(descriptor);
}

std::string TimeStamp() {
  const LocalTime now = Device::Now();
  char text[32];
  std::snprintf(text, sizeof text, "%04d%02d%02d-%02d%02d%02d", now.year, now.month, now.day,
                now.hour, now.minute, now.second);
  return text;
}

// The stamp counts whole seconds, so a second file kept within the same second gets the ending -2,
// the next -3, up to -100.
std::optional<std::string> FreeAsideName(std::string_view name) {
  const std::string base = std::string(name) + ".unreadable-" + TimeStamp();
  for (int attempt = 1; attempt <= 100; ++attempt) {
    std::string candidate = attempt == 1 ? base : base + "-" + std::to_string(attempt);
    if (!Files::Exists(candidate)) return candidate;
  }
  Log::Error("Files: no free name to keep ", name, " aside");
  return std::nullopt;
}

}  // namespace

void Files::SetDataFolder(fs::path folder) { Folder() = std::move(folder); }

const fs::path& Files::DataFolder() { return Folder(); }

std::optional<fs::path> Files::JoinInside(const fs::path& folder, std::string_view name,
                                          std::string_view what) {
  const char* problem = nullptr;
  const fs::path relative(name);
  if (folder.empty()) {
    problem = "there is no folder to put it in";
  } else if (name.empty()) {
    problem = "it is empty";
  } else if (name.find('\0') != std::string_view::npos) {
    // The system calls stop at a NUL, so the file opened would not be the one named.
    problem = "it holds a NUL character";
  } else if (relative.has_root_path()) {
    // Joining with operator/ would drop the folder when the right side is absolute.
    problem = "it is absolute";
  } else {
    // Whole parts are compared: "a..b" passes, while "a/../b" is refused even though it would end
    // inside.
    for (const fs::path& part : relative)
      if (part == "..") problem = "it climbs out with \"..\"";
  }
  if (problem) {
    Log::Error(what, ": refused the name \"", name.substr(0, name.find('\0')), "\": ", problem);
    return std::nullopt;
  }
  return folder / relative;
}

std::optional<fs::path> Files::PathOf(std::string_view name) {
  return JoinInside(Folder(), name, "Files");
}

bool Files::Exists(std::string_view name) {
  const auto path = PathOf(name);
  std::error_code error;
  return path && fs::exists(*path, error);
}

std::optional<std::string> Files::ReadAll(std::string_view name) {
  const auto path = PathOf(name);
  return path ? ReadFile(*path) : std::nullopt;
}

std::optional<std::string> Files::ReadFirstLine(std::string_view name) {
  auto text = ReadAll(name);
  if (!text) return std::nullopt;
  // Without a newline find gives npos, the largest size, and min keeps the whole text.
  // "1.4\r\nabc" is cut to four characters here and loses the carriage return below.
  text->resize(std::min(text->find('\n'), text->size()));
  if (!text->empty() && text->back() == '\r') text->pop_back();
  return text;
}

bool Files::WriteAtomic(std::string_view name, std::string_view text) {
  const auto path = PathOf(name);
  if (!path) return false;
  std::error_code error;
  fs::create_directories(path->parent_path(), error);
  if (error) {
    Log::Error("Files: cannot make the folder of ", path->string(), ": ", error.message());
    return false;
  }
  return WriteFileAtomic(*path, text);
}

bool Files::Remove(std::string_view name) {
  const auto path = PathOf(name);
  if (!path) return false;
  std::error_code error;
  fs::remove(*path, error);
  if (error) Log::Error("Files: cannot remove ", path->string(), ": ", error.message());
  return !error;
}

bool Files::Rename(std::string_view from, std::string_view to) {
  const auto source = PathOf(from);
  const auto target = PathOf(to);
  if (!source || !target) return false;
  std::error_code error;
  fs::rename(*source, *target, error);
  if (error) {
    Log::Error("Files: cannot rename ", source->string(), " to ", target->string(), ": ",
               error.message());
    return false;
  }
  SyncFolder(target->parent_path());
  return true;
}

bool Files::Copy(std::string_view from, std::string_view to) {
  const auto text = ReadAll(from);
  // An empty file reads as an empty string, not as nothing, so it is copied too.
  return text && WriteAtomic(to, *text);
}

std::optional<std::string> Files::MoveAside(std::string_view name) {
  auto aside = FreeAsideName(name);
  return aside && Rename(name, *aside) ? aside : std::nullopt;
}

std::optional<std::string> Files::CopyAside(std::string_view name) {
  auto aside = FreeAsideName(name);
  return aside && Copy(name, *aside) ? aside : std::nullopt;
}

bool Files::WriteFileAtomic(const fs::path& path, std::string_view text) {
  const std::optional<std::string> failure = TryWriteFileAtomic(path, text);
  if (failure) Log::Error("Files: ", *failure);
  return !failure;
}

std::optional<std::string> Files::TryWriteFileAtomic(const fs::path& path, std::string_view text) {
  fs::path temporary = path;
  // Appended to the full name, so the file lands in the same folder: a rename is atomic only
  // within one file system.
  temporary += ".tmp";
  std::error_code error;
  if (std::optional<std::string> failure = WriteAndSync(temporary, text)) {
    fs::remove(temporary, error);
    return failure;
  }
  fs::rename(temporary, path, error);
  if (error) {
    std::string failure = "cannot put " + temporary.string() + " in place of " + path.string() + ": " + error.message();
    // The message is built first, because this call overwrites error.
    fs::remove(temporary, error);
    return failure;
  }
  SyncFolder(path.parent_path());
  return std::nullopt;
}

std::optional<std::string> Files::ReadFile(const fs::path& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) {
    Log::Warning("Files: cannot open ", path.string(), ": ", Reason());
    return std::nullopt;
  }
  std::string text;
  char buffer[16384];
  std::size_t count = 0;
  while ((count = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, count);
  // fread returns 0 both at the end and on an error; ferror tells them apart, and the cause is
  // read before fclose can change errno.
  const bool failed = std::ferror(file);
  if (failed) Log::Error("Files: cannot read ", path.string(), ": ", Reason());
  std::fclose(file);
  if (failed) return std::nullopt;
  return text;
}

}  // namespace orvik
