/*
 * Finds resource files by trying a path under the main root and then under the built root.
 * LoadText and Exists share the same search, so they agree on which names resolve. Nothing is
 * cached: a changed root applies from the next call.
 */
#include "platform/Resources.h"

#include <optional>

#include "platform/Files.h"
#include "platform/Log.h"

namespace fs = std::filesystem;

namespace orvik {
namespace {

fs::path& TheRoot() {
  static fs::path root = ORVIK_DEFAULT_RESOURCE_DIR;
  return root;
}

fs::path& TheBuiltRoot() {
  static fs::path root = ORVIK_DEFAULT_BUILT_RESOURCE_DIR;
  return root;
}

std::optional<fs::path> WithExtension(const fs::path& base) {
  for (const char* extension : {"", ".txt", ".csv", ".json", ".bytes"}) {
    fs::path candidate = base;
    // += appends to the name and replaces nothing, so "a.b" is tried as "a.b.txt".
    candidate += extension;
    // With an error code the check does not throw, and a path that cannot be examined counts as
    // absent.
    std::error_code error;
    if (fs::is_regular_file(candidate, error)) return candidate;
  }
  return std::nullopt;
}

std::optional<fs::path> Find(std::string_view path) {
  // A path that would leave the folder is refused (and logged) once, for both folders.
  const auto base = Files::JoinInside(TheRoot(), path, "Resources");
  if (!base) return std::nullopt;
  if (auto found = WithExtension(*base)) return found;
  // Joined to an empty root, the path would be searched for in the working directory.
  if (TheBuiltRoot().empty()) return std::nullopt;
  return WithExtension(TheBuiltRoot() / fs::path(path));
}

}  // namespace

void Resources::SetRoot(fs::path root) { TheRoot() = std::move(root); }

const fs::path& Resources::Root() { return TheRoot(); }

void Resources::SetBuiltRoot(fs::path root) { TheBuiltRoot() = std::move(root); }

const fs::path& Resources::BuiltRoot() { return TheBuiltRoot(); }

std::optional<std::string> Resources::LoadText(std::string_view path) {
  const auto file = Find(path);
  if (!file) {
    Log::Warning("Resources: no resource \"", path, "\" under ", TheRoot().string());
    return std::nullopt;
  }
  return Files::ReadFile(*file);
}

bool Resources::Exists(std::string_view path) { return Find(path).has_value(); }

}  // namespace orvik
