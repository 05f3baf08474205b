/*
 * Asks SDL for the per-user folder, opening the library first because Sdl() would stop the process
 * without it.
 */
#include "platform/sdl/SdlPrefPath.h"

#include <string>

#include "platform/Log.h"
#include "platform/sdl/SdlLibrary.h"

namespace orvik {

std::filesystem::path SdlPrefPath() {
  std::string error;
  if (!SdlLibrary::Open(error)) {
    Log::Warning("no per-user folder from SDL: ", error);
    return {};
  }
  char* path = Sdl().GetPrefPath("Orvik", "OrvikKart");
  if (!path) return {};
  std::filesystem::path folder(path);
  // SDL allocated the string, so SDL's own free releases it, after the copy.
  Sdl().free(path);
  return folder;
}

}  // namespace orvik
