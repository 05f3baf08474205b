#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace orvik {

// Read-only content shipped with the game, addressed by path without extension
// ("Data/ModelData", "Config/Storage"). On the desktop it is the resources/ folder, and beside
// it the folder the build paints the interface's pictures into; a path that is not under the
// first is looked for under the second. A phone build serves both from its packaged assets.
class Resources {
 public:
  static void SetRoot(std::filesystem::path root);
  static const std::filesystem::path& Root();
  static void SetBuiltRoot(std::filesystem::path root);
  static const std::filesystem::path& BuiltRoot();

  // Tries the path as given, then with the extensions .txt, .csv, .json and .bytes. A missing
  // resource logs a line and gives nothing. The text is the file's bytes, unchanged.
  static std::optional<std::string> LoadText(std::string_view path);
  static bool Exists(std::string_view path);
};

}  // namespace orvik
