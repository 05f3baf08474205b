#pragma once
#include <string>
#include <string_view>

// Files in the writable data folder, by name relative to it. Names that would leave the folder
// are refused (and logged) by the platform's file layer.
class FileTool {
 public:
  // The data folder followed by "/". The first folder seen is remembered in the preferences
  // under "DataPath", so a platform that later reports no folder still finds the same one.
  static std::string RootPath();

  static bool IsFileExists(std::string_view fileName);
  // The first line (without its line end) or the whole text; empty when it cannot be read.
  static std::string ReadFile(std::string_view fileName, bool onlyreadline);
  // Replaces the file's whole content. Written to a temporary file and renamed over the old
  // one, so an interrupted write never leaves half a file.
  static bool createORwriteFile(std::string_view fileName, std::string_view info);
  static bool DelectFile(std::string_view fileName);
  static bool CopyFolder(std::string_view from, std::string_view to);
  static bool CopyFile(std::string_view from, std::string_view to, bool overWrite);
};
