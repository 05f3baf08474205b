#include "app/InstalledResources.h"

#include <filesystem>
#include <system_error>

#include "platform/Log.h"
#include "platform/Resources.h"

namespace fs = std::filesystem;

void UseResourcesBesideTheGame() {
  std::error_code error;
  // The running program itself, whatever the working folder or the name it was started by.
  const fs::path program = fs::read_symlink("/proc/self/exe", error);
  if (error) return;
  const fs::path folder = (program.parent_path() / ORVIK_INSTALLED_RESOURCES).lexically_normal();
  if (!fs::is_directory(folder / "Data", error)) return;
  orvik::Resources::SetRoot(folder);
  orvik::Resources::SetBuiltRoot(folder);
  orvik::Log::Info("Resources: using the installed resources in ", folder.string());
}
