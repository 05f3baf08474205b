/*
 * Passes file work on to the platform's Files layer and reports failure through plain results:
 * false, or empty text from ReadFile. RootPath and CopyFolder do more themselves, the first
 * falling back on a remembered folder, the second copying with std::filesystem.
 */
#include "data/FileTool.h"

#include <filesystem>

#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Prefs.h"

using namespace orvik;

std::string FileTool::RootPath() {
  const std::filesystem::path& folder = Files::DataFolder();
  if (folder.empty()) {
    Log::Error("The persistent data folder is missing; using the remembered DataPath");
    return Prefs::GetString("DataPath") + "/";
  }
  std::string path = folder.string();
  if (!Prefs::HasKey("DataPath")) Prefs::SetString("DataPath", path);
  return path + "/";
}

bool FileTool::IsFileExists(std::string_view fileName) { return Files::Exists(fileName); }

std::string FileTool::ReadFile(std::string_view fileName, bool onlyreadline) {
  std::optional<std::string> text =
      onlyreadline ? Files::ReadFirstLine(fileName) : Files::ReadAll(fileName);
  // An unreadable file and an empty one look the same to the caller.
  return text ? std::move(*text) : std::string();
}

bool FileTool::createORwriteFile(std::string_view fileName, std::string_view info) {
  return Files::WriteAtomic(fileName, info);
}

bool FileTool::DelectFile(std::string_view fileName) { return Files::Remove(fileName); }

bool FileTool::CopyFolder(std::string_view from, std::string_view to) {
  std::optional<std::filesystem::path> source = Files::PathOf(from);
  std::optional<std::filesystem::path> target = Files::PathOf(to);
  if (!source || !target) return false;
  std::error_code error;
  // The error_code form reports file errors instead of throwing. Files already in the target but
  // not in the source stay, and a failure midway leaves what was copied so far.
  std::filesystem::copy(*source, *target,
                        std::filesystem::copy_options::recursive |
                            std::filesystem::copy_options::overwrite_existing,
                        error);
  if (error) Log::Error("Copying folder ", from, " to ", to, " failed: ", error.message());
  return !error;
}

bool FileTool::CopyFile(std::string_view from, std::string_view to, bool overWrite) {
  if (!overWrite && Files::Exists(to)) return false;
  return Files::Copy(from, to);
}
