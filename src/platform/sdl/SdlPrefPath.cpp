#include "platform/sdl/SdlPrefPath.h"

#include <SDL2/SDL.h>

namespace orvik {

std::filesystem::path SdlPrefPath() {
  char* path = SDL_GetPrefPath("Orvik", "OrvikKart");
  if (!path) return {};
  std::filesystem::path folder(path);
  SDL_free(path);
  return folder;
}

}  // namespace orvik
